// The environment file as start-up reads it: any bytes, or a folder where the
// file should be. The settings are taken by line position, survive being
// written and read again, and the registration command hands the editor
// setting to the platform as one program path, never as a command line.

#include "base/textfile.h"
#include "fuzzsupport.h"
#include "settings/environmentfile.h"

#include <QDir>
#include <QFileInfo>

using namespace kz;
using namespace kz::fuzz;

namespace {

void checkRegistration(Form1 &form, FuzzPlatform &platform)
{
    platform.clearRecords();
    form.MnuTbantoroku_Click();
    requireInvariants(form, platform, "the registration");
    KZ_FUZZ_REQUIRE(platform.starts.size() == 1, QString::number(platform.starts.size()));
    const FakePlatform::StartCall &start = platform.starts.first();
    KZ_FUZZ_REQUIRE(start.arguments == QStringList{form.historyPath()}, shown(start.arguments));
    KZ_FUZZ_REQUIRE(start.program.isEmpty() || start.program == form.editdir, shown(start.program));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const bool folder = in.below(16) == 0;
    const bool editorExists = in.below(4) == 0;
    const int kb = in.below(16) == 0 ? in.below(101) : 0;
    const QByteArray bytes = inflate(in.rest(), kb);

    const QString ini = workspaceFile(environmentFileName());
    removePath(ini);
    if (folder)
        QDir().mkpath(QDir(ini).filePath(QStringLiteral("inside")));
    else
        putFile(ini, bytes);
    const Settings expected = parseEnvironmentLines(splitLines(decodeFileText(bytes), 6));

    const QString previous = QDir::currentPath();
    QDir::setCurrent(workspace());
    {
        FuzzPlatform platform;
        Form1 form(platform);
        form.fixedSeed = 1;
        const bool started = form.Form_Load();
        requireInvariants(form, platform, "start-up");
        if (folder) {
            // The folder is reported and left alone.
            KZ_FUZZ_REQUIRE(!platform.boxes.isEmpty(), QString());
            KZ_FUZZ_REQUIRE(QFileInfo(ini).isDir(), QString());
        } else {
            KZ_FUZZ_REQUIRE(started && platform.boxes.isEmpty(), QString());
            const Settings got{form.editdir, form.datadir, form.calcdir, form.browsdir};
            KZ_FUZZ_REQUIRE(got == expected,
                            shown(QStringList{got.editor, got.dataDir, got.calcSoft, got.browser}));
            // Written and read again, the settings do not change.
            const QString copy = workspaceFile(QStringLiteral("copy.ini"));
            KZ_FUZZ_REQUIRE(writeEnvironmentFile(copy, got) == OsError::None, QString());
            const SettingsRead back = readEnvironmentFile(copy);
            KZ_FUZZ_REQUIRE(back.ok() && back.settings == got,
                            shown(QStringList{back.settings.editor, back.settings.dataDir,
                                              back.settings.calcSoft, back.settings.browser}));
        }
        if (started) {
            if (editorExists) {
                // An editor setting that names a real file, whatever its characters.
                QString name;
                for (QChar c : form.editdir.left(40))
                    name += (c.isPrint() && !c.isSurrogate() && c != QLatin1Char('/'))
                                    ? c
                                    : QChar(u'_');
                form.editdir = workspaceFile(QStringLiteral("editor ") + name);
                putFile(form.editdir, QByteArray());
            }
            checkRegistration(form, platform);
            if (editorExists)
                removePath(form.editdir);
            platform.clearRecords();
            form.MnuKtoroku_Click();
            requireInvariants(form, platform, "the settings dialog");
        }
    }
    QDir::setCurrent(previous);
    return 0;
}
