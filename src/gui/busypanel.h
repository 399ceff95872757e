#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kz {

// The busy indicator over the main window while a command's work runs on a
// worker thread: what is being done, a moving bar and キャンセル (also Esc).
class BusyPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BusyPanel(QWidget *parent);

    // A new work's text; キャンセル is on again.
    void setText(const QString &text);
    // A work told of the cancel is finishing or undoing what it began: it
    // says so, and キャンセル is off until the work has ended.
    void showCancelling();
    QString text() const;
    QPushButton *cancelButton() const { return m_cancel; }
    // Centres the panel over its parent and shows it on top.
    void showCentred();

signals:
    void cancelRequested();

private:
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kz
