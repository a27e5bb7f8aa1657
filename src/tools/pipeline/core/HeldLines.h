#pragma once

#include "common/Clock.h"

#include <atomic>
#include <cstddef>

namespace velmora {

/// How far lines that are already waiting may share a transaction: at most `MaxCount` of them, the first held at most
/// `MaxAge`, and within the holder's share of `HeldLinesBudget`. Large batches matter as the calls grow, since a commit
/// rewrites every page of an index that its numbers touch, and numbers land all over it; the age keeps each
/// transaction short.
struct HeldLines
{
    static constexpr std::size_t MaxCount = 20'000;
    static constexpr milliseconds MaxAge = 500ms;
};

/// The memory of a process that its connections may fill with lines held back from the database: the calls that the
/// writers hold for a shared commit, and the lines that wait while the database can't take them. Each connection
/// holds through a `Share` of its own. A share that holds something may grow to an equal part of the budget, so that a
/// hundred busy exchanges hold no more between them than one does alone, while one busy exchange among quiet ones may
/// use nearly all of it. Safe on any thread.
class HeldLinesBudget
{
public:
    /// Room for `HeldLines::MaxCount` calls of one exchange, and about 30,000 in all.
    static constexpr std::size_t ProcessBytes = 32 << 20;

    explicit HeldLinesBudget(std::size_t bytes)
        : m_bytes(bytes)
    {}
    Q_DISABLE_COPY_MOVE(HeldLinesBudget)

    /// The one that the connections of this process share.
    static HeldLinesBudget& Process();

    /// What all its shares hold now, in bytes.
    std::size_t Held() const { return m_held; }

    class Share;

private:
    const std::size_t m_bytes;
    std::atomic<std::size_t> m_held = 0;
    /// The shares that hold something.
    std::atomic<std::size_t> m_holders = 0;
};

/// What one connection holds, in bytes; it gives it back when it is destroyed. Used by one thread at a time.
class HeldLinesBudget::Share
{
public:
    explicit Share(HeldLinesBudget& budget = HeldLinesBudget::Process())
        : m_budget(budget)
    {}
    ~Share() { Release(m_held); }
    Q_DISABLE_COPY_MOVE(Share)

    /// False once the share holds its part of the budget, or the budget is spent: then what it holds is to be stored
    /// before it takes another line. A share that holds nothing always has room for one line, so that beyond the budget
    /// the process holds at most a line, or the few lines of a link's block, for each connection.
    bool HasRoom() const;
    void Hold(std::size_t bytes);
    void Release(std::size_t bytes);
    std::size_t Held() const { return m_held; }

private:
    HeldLinesBudget& m_budget;
    std::size_t m_held = 0;
};

} // namespace velmora
