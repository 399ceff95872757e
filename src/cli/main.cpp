#include "cli/cli.h"

#include <QCoreApplication>
#include <QFile>

#include <clocale>
#include <cstdio>
#include <langinfo.h>

#include <unistd.h>

static bool utf8Locale()
{
    std::setlocale(LC_ALL, "");
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (QByteArray(codeset).toUpper().replace('-', "") == "UTF8");
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    kz::CliStreams streams;
    streams.utf8Terminal = utf8Locale();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("paste"))) {
        QFile in;
        if (in.open(stdin, QIODevice::ReadOnly))
            streams.in = in.readAll();
    }
    const int code = kz::runCli(arguments, streams);
    std::fwrite(streams.out.constData(), 1, size_t(streams.out.size()), stdout);
    std::fwrite(streams.err.constData(), 1, size_t(streams.err.size()), stderr);
    return code;
}
