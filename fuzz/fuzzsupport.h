#pragma once

// Helpers shared by the fuzz targets: reading parameters off the front of an
// input, a scratch folder for the files the commands read, a model of the main
// window started the way the program starts, and the failure report.

#include "fakeplatform.h"
#include "models/form1.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kz::fuzz {

// Takes small parameters from the front of the input and leaves the rest as
// the text under test. An exhausted input gives zeros.
class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {}
    uint8_t byte();
    // A value from 0 to n - 1.
    int below(int n) { return n <= 0 ? 0 : byte() % n; }
    bool flag() { return byte() & 1; }
    bool atEnd() const { return m_size == 0; }
    QByteArray rest();
    // The rest as text: as a file would be decoded, or as UTF-8, UTF-16 code
    // units (lone surrogates included) or Latin-1, chosen by one byte.
    QString restAsText();

private:
    const uint8_t *m_data;
    size_t m_size;
};

// Repeats bytes until they are about kb kilobytes long: a cheap way to long
// lines (100,000 characters and more) from a short input.
QByteArray inflate(const QByteArray &bytes, int kb);

// The scratch folder of this process (made once, under the current directory).
QString workspace();
QString workspaceFile(const QString &name);
// Writes the bytes to the file, making its folder where needed.
void putFile(const QString &path, const QByteArray &bytes);
// Removes a file or a folder with everything in it.
void removePath(const QString &path);

// A history of draws well-formed the way the draw table expects them.
QByteArray wellFormedHistory(int draws, quint64 seed);

// The scripted platform, also counting what it is asked that the records leave out.
class FuzzPlatform : public FakePlatform
{
public:
    int clipboardReads = 0;
    QString clipboardText() override
    {
        ++clipboardReads;
        return FakePlatform::clipboardText();
    }
};

// A model of the main window started in the workspace with an environment
// file present, so start-up shows no box. The current
// directory is the workspace for the session's lifetime.
class Session
{
public:
    // With a history of that many well-formed draws in the workspace (none: the
    // history file is left as it is).
    explicit Session(int draws = -1);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    FuzzPlatform platform;
    Form1 &form() { return *m_form; }

private:
    QString m_previousDir;
    std::unique_ptr<Form1> m_form;
};

// Texts written out for a failure report: control characters and everything
// beyond ASCII as escapes, long texts cut short.
// The texts of sheet rows A to J, read cell by cell.
QStringList sheetRowsOf(const Form1 &form);

QString shown(const QString &text);
QString shown(const QStringList &lines);

// Reports what broke and aborts, which libFuzzer takes as a crash.
[[noreturn]] void fail(const char *what, const QString &detail = QString());
// Fails when the window's model breaks one of its invariants.
void requireInvariants(Session &session, const char *after);
void requireInvariants(const Form1 &form, const FakePlatform &platform, const char *after);

} // namespace kz::fuzz

#define KZ_FUZZ_REQUIRE(condition, detail)                                                         \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::kz::fuzz::fail(#condition, detail);                                                  \
    } while (false)
