#include "gui/memoedit.h"

#include "gui/fonts.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace kz {

MemoEdit::MemoEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible when the memo loses the focus.
    // The standard colours, not the dark ones of the window behind: the scroll
    // bars' arrows and the corner between them stay light.
    QPalette pal = standardPalette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
}

bool MemoEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo)) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void MemoEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit mouseDown(2);
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void MemoEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

} // namespace kz
