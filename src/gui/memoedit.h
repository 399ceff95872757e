#pragma once

#include <QPlainTextEdit>

namespace kz {

// The memo. Its own copy, paste, cut and undo keys win over the window's menu
// shortcuts on the same keys while it has the focus; a right press opens the
// program's memo menu instead of the text box's own.
class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoEdit(QWidget *parent = nullptr);

signals:
    void mouseDown(int button);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace kz
