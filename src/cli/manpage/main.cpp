// Writes the manual page kazumiru-cli(1) to the file named (at build time).
#include "cli/manpage.h"

#include <QFile>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray page = kz::cliManPage(QStringLiteral(KZ_VERSION)).toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                           file.write(page) == page.size() && file.flush()
                   ? 0
                   : 1;
}
