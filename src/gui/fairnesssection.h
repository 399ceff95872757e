#pragma once

#include <QGroupBox>

class QLabel;
class QTableWidget;

namespace kz {

struct FairnessReport;

// "詳しい検定" under the number chart's fairness line: the six tests of the
// detailed fairness report of the window chosen, one row each (statistic,
// degrees of freedom, p-value, adjusted p-value), the verdict, how large a
// bias the draws could show, and a caution when the draws are few.
class FairnessSection : public QGroupBox
{
    Q_OBJECT
public:
    explicit FairnessSection(QWidget *parent);

    void showReport(const FairnessReport &report);

    QTableWidget *table() const { return m_table; }
    QLabel *verdict() const { return m_verdict; }
    QLabel *power() const { return m_power; }
    QLabel *caution() const { return m_caution; }
    QLabel *footnote() const { return m_footnote; }

private:
    QTableWidget *m_table = nullptr;
    QLabel *m_verdict = nullptr;
    QLabel *m_power = nullptr;
    QLabel *m_caution = nullptr;
    QLabel *m_footnote = nullptr;
};

} // namespace kz
