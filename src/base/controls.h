#pragma once

// Labels, option buttons, the scroll bar and the memo as state.

#include <QString>
#include <QVector>

namespace kz {

// The state of the window's simple controls, as the commands read and write it.

// The mouse buttons of a MouseDown event.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

struct Label
{
    QString caption;
    QString toolTip;
    double fontSize = 12;
    bool visible = true;
};

// An array of option buttons of which at most one is selected.
class OptionGroup
{
public:
    explicit OptionGroup(int count)
        : m_values(count, false)
    {}
    int count() const { return int(m_values.size()); }
    bool value(int index) const { return index >= 0 && index < count() && m_values[index]; }
    // The first selected button, or -1 when none is.
    int selected() const { return int(m_values.indexOf(true)); }
    void select(int index)
    {
        m_values.fill(false);
        if (index >= 0 && index < count())
            m_values[index] = true;
    }
    void clear() { m_values.fill(false); }

private:
    QVector<bool> m_values;
};

// A horizontal scroll bar; before its first change it has the control's
// default range 0 to 32767 and position 0.
struct ScrollBar
{
    int min = 0;
    int max = 32767;
    int value = 0;
};

// The memo: a multi-line text box with a selection (positions in characters).
struct TextBox
{
    QString text;
    int selStart = 0;
    int selLength = 0;
    QString selectedText() const { return text.mid(selStart, selLength); }
};

} // namespace kz
