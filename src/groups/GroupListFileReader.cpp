#include "GroupListFileReader.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {
constexpr qsizetype ReadBlockSize = 1 << 20;
constexpr qsizetype ParseBlockSize = 256 << 10;
} // namespace

GroupListFileReader::GroupListFileReader(const QString &path)
    : m_file(path)
{
}

bool GroupListFileReader::step()
{
    if (m_done)
        return true;
    if (!m_parser) {
        if (!m_file.isOpen()) {
            if (!m_file.open(QIODevice::ReadOnly)) {
                finish(Problem{u"%1: %2"_s.arg(m_file.fileName(), m_file.errorString())});
                return true;
            }
            m_data.reserve(qMax<qint64>(m_file.size(), 0) + ReadBlockSize);
        }
        const qsizetype before = m_data.size();
        m_data.resize(before + ReadBlockSize);
        const qint64 got = m_file.read(m_data.data() + before, ReadBlockSize);
        m_data.resize(before + qMax<qint64>(got, 0));
        if (got < 0) {
            finish(Problem{u"%1: %2"_s.arg(m_file.fileName(), m_file.errorString())});
            return true;
        }
        if (got == 0 || m_file.atEnd()) {
            m_file.close();
            m_parser.emplace(m_data);
        }
        return false;
    }
    if (!m_parser->parse(ParseBlockSize))
        return false;
    std::optional<Problem> problem;
    if (!m_parser->complete())
        problem = Problem{u"%1: a quoted item is not closed before the end of the file"_s.arg(m_file.fileName())};
    finish(problem);
    return true;
}

void GroupListFileReader::finish(std::optional<Problem> problem)
{
    if (m_parser)
        m_names = m_parser->takeNames();
    m_parser.reset();
    m_data = QByteArray();
    m_file.close();
    m_problem = std::move(problem);
    m_done = true;
}

GroupNames GroupListFileReader::takeNames()
{
    return std::move(m_names);
}

Result<void> GroupListFileReader::outcome() const
{
    if (m_problem)
        return *m_problem;
    return {};
}

} // namespace Quorvane
