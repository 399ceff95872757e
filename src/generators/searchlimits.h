#pragma once

#include <QtGlobal>

namespace kz {

// The bounds of the random search a generator falls back on where the exact
// tables of its history are out of reach (many damaged lines). They count
// candidates, never time, so a seed gives the same rows on every machine.
struct SearchLimits
{
    // Candidates for one slot, and for the whole command; the command's bound
    // shrinks with the cost of one candidate (see scaledTo).
    quint64 slotCandidates = 20'000'000;
    quint64 commandCandidates = 50'000'000;
    // Candidates that met their own tests but were refused by the earlier slots,
    // before the ten slots are begun anew (the earlier slots may block the rest).
    quint64 restartRejections = 100'000;
    // Candidates spent at one slot before the candidates found so far are tried
    // together (no search of a common condition takes that long).
    quint64 stallCandidates = 2'000'000;
    // Draw comparisons for the whole command: a candidate against d draws counts d.
    quint64 comparisons = 200'000'000;
    // Whether a refusal under win limits comes with its figures (the nearest
    // limits that give ten cost searches of their own); a caller that only
    // needs to know whether ten were made, draw after draw, leaves them out.
    bool refusalFigures = true;
    // Whether a maker may build the exact tables of every combination of the
    // history where its own candidates run out (seconds of work on a large
    // game); without them the random search within these bounds decides, as
    // where the tables are out of reach. A caller that must answer every
    // input at once leaves them out.
    bool exactTables = true;

    // These limits with the candidate bounds cut so that candidates costing
    // `cost` comparisons each stay within the comparisons.
    SearchLimits scaledTo(quint64 cost) const
    {
        SearchLimits out = *this;
        const quint64 most = comparisons / (cost ? cost : 1);
        out.commandCandidates = qMin(commandCandidates, qMax<quint64>(most, 100));
        out.slotCandidates = qMin(slotCandidates, out.commandCandidates);
        return out;
    }
};

// Counts the candidates of one command against its limits.
class SearchBudget
{
public:
    explicit SearchBudget(const SearchLimits &limits)
        : m_limits(limits)
    {}

    void beginSlot() { m_slot = 0; }
    // Starts counting afresh, as for a new command.
    void reset()
    {
        m_total = m_slot = 0;
        m_spent = false;
    }
    // Counts one candidate; false once a bound is reached, and from then on.
    bool spend()
    {
        if (m_spent)
            return false;
        ++m_total;
        ++m_slot;
        if (m_slot > m_limits.slotCandidates || m_total > m_limits.commandCandidates)
            m_spent = true;
        return !m_spent;
    }
    bool spent() const { return m_spent; }
    quint64 slotSpent() const { return m_slot; }
    quint64 total() const { return m_total; }
    const SearchLimits &limits() const { return m_limits; }

private:
    SearchLimits m_limits;
    quint64 m_total = 0;
    quint64 m_slot = 0;
    bool m_spent = false;
};

} // namespace kz
