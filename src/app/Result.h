#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace Quorvane {

/**
 * @short Why something failed, in words a user can act on ("server.txt: No space left on device").
 */
struct Problem
{
    QString message;
};

/**
 * @short The outcome of an operation that can fail: a value, or the Problem that stopped it.
 *
 * The one error convention of the libraries (file readers and writers, the session's set-up calls,
 * the loaders). Result<void> carries no value. Construct a failure from a Problem:
 *
 *     Result<QByteArray> read(...) { ...; return Problem{u"..."_s}; ...; return bytes; }
 *     if (auto r = read(...); !r) show(r.problem().message);
 */
template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_data(std::move(value))
    {
    }
    Result(Problem problem)
        : m_data(std::move(problem))
    {
    }

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_data); }
    T &value() & { return std::get<0>(m_data); }
    T &&value() && { return std::get<0>(std::move(m_data)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    /** The value, or @p fallback when the operation failed. */
    T value_or(T fallback) const & { return ok() ? value() : std::move(fallback); }
    T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    /** The problem; empty message when the operation succeeded. */
    Problem problem() const { return ok() ? Problem{} : std::get<1>(m_data); }
    QString errorString() const { return problem().message; }

private:
    std::variant<T, Problem> m_data;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Problem problem)
        : m_problem(std::move(problem))
    {
    }

    bool ok() const { return !m_problem.has_value(); }
    explicit operator bool() const { return ok(); }

    Problem problem() const { return m_problem.value_or(Problem{}); }
    QString errorString() const { return problem().message; }

private:
    std::optional<Problem> m_problem;
};

} // namespace Quorvane
