// kazumiru-cli's process: the standard streams around runCli. Output is
// written here in one place, and a byte that does not reach standard output
// fails the run.
#include "base/errortext.h"
#include "base/filewrite.h"
#include "cli/cli.h"

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

bool utf8Terminal()
{
#if defined(Q_OS_UNIX)
    std::setlocale(LC_ALL, "");
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (QByteArray(codeset).toUpper().replace('-', "") == "UTF8");
#elif defined(Q_OS_WIN)
    return GetConsoleOutputCP() == CP_UTF8;
#else
    return true;
#endif
}

#if defined(Q_OS_UNIX)
// A standard stream the caller closed: its descriptor would go to the next
// file the program opens, and output meant for the stream into that file.
// The null device holds its place; the caller learns that it was closed.
bool holdIfClosed(int fd, int mode)
{
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    const int held = open("/dev/null", mode);
    if (held >= 0 && held != fd) {
        dup2(held, fd);
        close(held);
    }
    return true;
}
#endif

// The files the tool writes and reads are bytes: no line-end translation.
void binaryStreams()
{
#if defined(Q_OS_WIN)
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

// Writes every byte and flushes; on failure the cause is left in errno.
bool writeAll(std::FILE *stream, const QByteArray &bytes)
{
    const size_t size = size_t(bytes.size());
    if (size > 0 && std::fwrite(bytes.constData(), 1, size, stream) != size)
        return false;
    return std::fflush(stream) == 0;
}

QString lostOutputMessage(int error)
{
    QString cause;
    switch (error) {
    case ENOSPC:
        cause = kz::errorText(kz::OsError::DiskFull);
        break;
    case EBADF:
        cause = QStringLiteral("標準出力が閉じています。");
        break;
    case EPIPE:
        cause = QStringLiteral("出力先のプログラムが先に終了しました。");
        break;
    default:
        cause = QStringLiteral("(") + QString::fromLocal8Bit(std::strerror(error)) +
                QLatin1Char(')');
        break;
    }
    return QStringLiteral("標準出力に書き込めませんでした。出力は失われています。\n") + cause +
           QLatin1Char('\n');
}

} // namespace

int main(int argc, char *argv[])
{
    // A file-size limit makes a write fail instead of ending the program.
    kz::ignoreFileSizeSignal();
    // An ending signal leaves no temporary file nor lock behind.
    kz::removeLeftBehindFilesOnSignal();
#if defined(Q_OS_UNIX)
    holdIfClosed(STDIN_FILENO, O_RDONLY);
    const bool outClosed = holdIfClosed(STDOUT_FILENO, O_WRONLY);
    holdIfClosed(STDERR_FILENO, O_WRONLY);
#else
    const bool outClosed = false;
#endif
    binaryStreams();
    QCoreApplication app(argc, argv);
    kz::CliStreams streams;
    streams.utf8Terminal = utf8Terminal();
    streams.holdFiles = true;
    QFile in;
    if (in.open(stdin, QIODevice::ReadOnly))
        streams.in = &in;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    int code = kz::runCli(arguments, streams);

    int lost = 0;
    if (!streams.out.isEmpty() && outClosed)
        lost = EBADF;
    else if (errno = 0; !writeAll(stdout, streams.out))
        lost = errno != 0 ? errno : EIO;
    if (lost != 0) {
        streams.err += kz::forPeople(lostOutputMessage(lost), streams.utf8Terminal);
        code = kz::ExitRefused;
    }
    if (!kz::finishHeldFiles(streams, code == kz::ExitOk))
        code = kz::ExitRefused;
    if (!writeAll(stderr, streams.err) && code == kz::ExitOk)
        code = kz::ExitRefused;
    return code;
}
