// The reading of every text file the program takes in: decoding (Shift-JIS or
// UTF-8), the splitting into lines at CR LF, a lone CR or a lone LF, the reading with a
// line limit, and the writing back, which must give the same lines again.

#include "base/filewrite.h"
#include "base/textfile.h"
#include "fuzzsupport.h"

using namespace kz;
using namespace kz::fuzz;

namespace {

bool noLineHoldsLineEnd(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const int limit = in.below(16) - 1; // -1: no limit
    const int kb = in.below(8) == 0 ? in.below(101) : 0;
    const QByteArray bytes = inflate(in.rest(), kb);

    const QString text = decodeFileText(bytes);
    const QStringList lines = splitLines(text);
    KZ_FUZZ_REQUIRE(noLineHoldsLineEnd(lines), QString());
    // Joined again with CR LF, the lines are the text with its line ends made uniform.
    QString uniform = text;
    uniform.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    uniform.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (uniform.endsWith(QLatin1Char('\r')))
        uniform.chop(1);
    KZ_FUZZ_REQUIRE(lines.join(QLatin1Char('\r')) == uniform, QString());

    const QStringList limited = splitLines(text, limit);
    KZ_FUZZ_REQUIRE(limit < 0 ? limited == lines : limited == lines.mid(0, limit),
                    QStringLiteral("limit %1").arg(limit));

    const QString path = workspaceFile(QStringLiteral("text.txt"));
    putFile(path, bytes);
    const TextLines read = readTextLines(path, limit);
    KZ_FUZZ_REQUIRE(read.ok(), errorText(read.error));
    KZ_FUZZ_REQUIRE(read.lines == limited, QStringLiteral("%1 lines read, %2 expected")
                                                   .arg(read.lines.size())
                                                   .arg(limited.size()));

    // Whatever was read can be written back and read again unchanged.
    const QString back = workspaceFile(QStringLiteral("back.txt"));
    const OsError written = writeTextFile(back, lines.join(QStringLiteral("\r\n")));
    KZ_FUZZ_REQUIRE(written == OsError::None, errorText(written));
    const TextLines again = readTextLines(back);
    KZ_FUZZ_REQUIRE(again.ok(), errorText(again.error));
    QStringList expected = lines;
    // An empty last line leaves no trace once joined.
    while (!expected.isEmpty() && expected.last().isEmpty() && again.lines.size() < expected.size())
        expected.removeLast();
    KZ_FUZZ_REQUIRE(again.lines == expected,
                    shown(expected) + QStringLiteral(" read back as ") + shown(again.lines));
    return 0;
}
