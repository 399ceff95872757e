#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace kz {

// The bounds of every random search of one generator command. A condition
// that one random candidate in a million meets is still found well within
// them; a condition that cannot be met ends the command at the deadline.
struct SearchLimits
{
    // Wall-clock time for the whole search of one command, in milliseconds.
    int deadlineMs = 3500;
    // Candidates for one slot, and for the whole command.
    quint64 slotCandidates = 60'000'000;
    quint64 commandCandidates = 250'000'000;
    // Candidates that met their own tests but were refused by the earlier slots,
    // before the ten slots are begun anew (the earlier slots may block the rest).
    quint64 restartRejections = 100'000;
    // Candidates spent at one slot before the candidates found so far are tried
    // together (no search of a common condition takes that long).
    quint64 stallCandidates = 2'000'000;
    // The extra sampling of win counts for the message when a search fails.
    int sampleCandidates = 100'000;
    int sampleMs = 400;
};

// Counts the candidates of one command against its limits.
class SearchBudget
{
public:
    explicit SearchBudget(const SearchLimits &limits)
        : m_limits(limits)
    {
        m_timer.start();
    }

    void beginSlot() { m_slot = 0; }
    // Starts counting afresh, as for a new command.
    void reset()
    {
        m_timer.restart();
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
        else if ((m_total & 0xFF) == 0 && m_timer.hasExpired(m_limits.deadlineMs))
            m_spent = true;
        return !m_spent;
    }
    bool spent() const { return m_spent; }
    quint64 slotSpent() const { return m_slot; }
    quint64 total() const { return m_total; }
    const SearchLimits &limits() const { return m_limits; }

private:
    const SearchLimits &m_limits;
    QElapsedTimer m_timer;
    quint64 m_total = 0;
    quint64 m_slot = 0;
    bool m_spent = false;
};

} // namespace kz
