#pragma once

// The common frame of every window of the ◇ 分析 menu.
//
// An analysis window is a tool window of the main window, not modal, so it can
// stay open beside the editor. The base gives each of them the same manners:
//   - open() shows it centred over the main window (or, when it is already
//     open, brings it to the front), and each time it is shown it redraws its
//     content from the model through refresh();
//   - Esc and the "閉じる" button at the bottom right close it; closing only
//     hides it, so the main window keeps one window of each kind;
//   - body() is the column the window lays its content in, and addButton()
//     puts a button of its own at the bottom, left of "閉じる". The column
//     scrolls where the window is smaller than its content; the buttons stay.
//   - it opens at the size its content asks for (or the one the constructor
//     gave it), never larger than the screen, and its content grows with it.
//
// To add one: derive from AnalysisWindow, give its constructor the model (or
// the values) it shows, build the content in the constructor into body(),
// implement refresh() (read the model, fill the controls; it must not ask the
// user anything), and in MainWindow keep a QPointer to it, run the model's
// command, then call open(). A command that
// runs again while the window is open calls refresh() itself.
// Charts need KZ_HAVE_CHARTS; without it a window shows the same figures in a
// table.

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kz {

class AnalysisWindow : public QWidget
{
    Q_OBJECT
public:
    // `name` is the object name, `title` the window title.
    AnalysisWindow(const QString &name, const QString &title, QWidget *parent);

    // Shows the window centred over its parent, or, when it is open already,
    // redraws it; then raises and activates it.
    void open();
    // Redraws the content from the model.
    virtual void refresh() = 0;
    // A new run hides the last one's results at once; once it has ended
    // (done, cancelled or failed) showResults() draws what the model holds.
    void hideResults();
    void showResults();
    bool resultsShown() const;

    QPushButton *closeButton() const { return m_close; }
    // Whether the content is larger than the window shows (a scroll bar is shown).
    bool bodyScrolls() const;

protected:
    QVBoxLayout *body() const { return m_body; }
    void addButton(QPushButton *button);

    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPushButton *m_close = nullptr;
    bool m_drawn = false; // open() has just drawn it
};

// The room a window may take on its screen: the screen's free area less the
// window system's frame around the window.
QSize usableScreenSize(const QWidget *window);

} // namespace kz
