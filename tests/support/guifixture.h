#pragma once

#include "fakeplatform.h"
#include "gui/mainwindow.h"
#include "testutil.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kz {

// Watches every window shown while it lives. A modal window the test announced
// with expect() is handed to its answer; any other fails the running test at
// once, naming the window's title and text, and is closed so that the test
// goes on instead of waiting for a user. When several live, the newest one
// watches.
class ModalWatchdog : public QObject
{
public:
    ModalWatchdog();
    ~ModalWatchdog() override;

    // The next modal window shown goes to `answer`, which plays the user (it
    // should close the window; the watchdog closes it afterwards if it did not).
    void expect(std::function<void(QWidget *)> answer);
    // Announced windows that have not been shown yet.
    int expectedLeft() const { return int(m_answers.size()); }
    // What each unexpected window showed, in order.
    QStringList unexpected() const { return m_unexpected; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handle(QWidget *window);

    QList<std::function<void(QWidget *)>> m_answers;
    QStringList m_unexpected;
};

// The start of every window test: a working folder of its own, a scripted
// platform and the main window over them, offscreen, under a ModalWatchdog.
// With Answers::Real the window answers with its own dialogs, so every box is
// a modal window the test must expect.
class GuiFixture
{
public:
    enum class Answers { Fake, Real };
    explicit GuiFixture(Answers answers = Answers::Fake);
    // Fails the running test when an announced window never came.
    ~GuiFixture();

    // Writes atarigrp.txt in the working folder.
    bool writeHistory(const QByteArray &bytes) const;
    bool writeHistory(const QStringList &drawTexts) const;
    QString historyPath() const { return dir.file(QStringLiteral("atarigrp.txt")); }
    // Runs the start-up sequence and shows the window; false when either fails.
    bool start();

    WorkDir dir;
    FakePlatform fake;
    ModalWatchdog watchdog;
    std::unique_ptr<MainWindow> window;
};

// Lets the event loop run until the window has no command's work under way
// (a command prepared on a worker thread has then run to its end).
void settle(MainWindow &window);

} // namespace kz
