#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kz {

class Form1;

// The findings of the history check ("履歴ﾁｪｯｸ"), one row per draw line that
// is not a well-formed draw. A tool window of the main window, not modal, so
// it can stay open beside the editor; "再ﾁｪｯｸ" asks for a fresh run.
class HistoryCheckWindow : public QWidget
{
    Q_OBJECT
public:
    HistoryCheckWindow(const Form1 &form, QWidget *parent);

    // Shows the model's last check.
    void showCheck();

    QTableWidget *table() const { return m_table; }
    QLabel *status() const { return m_status; }
    QPushButton *recheckButton() const { return m_recheck; }

signals:
    void recheckRequested();

private:
    const Form1 &m_form;
    QLabel *m_status = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_recheck = nullptr;
};

} // namespace kz
