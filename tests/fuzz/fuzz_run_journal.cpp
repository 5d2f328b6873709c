// The run journal's reader on any bytes, and on real journals cut at every byte.
//
// Input: a seed byte, then bytes used two ways: as records appended to a journal's header (any
// bytes: the reader must never crash, and a journal it reads has a state for each group), and as a
// script of run steps (send, answer, confirm, give up) written through RunJournal.
// Properties:
// - a journal made by RunJournal and cut at any byte reads back, and its groups only move on from
//   record to record (left, then sent, then answered): the cut journal is a prefix of the run;
// - what the whole journal says matches the script: each step's group copy has its own outcome,
//   even when a group stands in the run twice;
// - every field of escaped text reads back as written (a leading U+FEFF and bytes that are not
//   UTF-8 included).

#include "FuzzSupport.h"

#include "app/TextLines.h"
#include "posting/JournalFormat.h"
#include "posting/JournalReader.h"
#include "posting/RunJournal.h"

#include <QDir>
#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;
using State = GroupOutcome::State;

namespace {

RunArticle article()
{
    RunArticle a;
    a.inputs = PostInputs{u"A"_s, u"a@example.org"_s, u"S"_s, u"B"_s};
    a.inputs.headers.signature = u"A\n-- \\x"_s;
    a.inputs.headers.extra = {{u"X-Topic"_s, u"faq"_s}};
    a.inputs.headers.noArchive = true;
    a.intervalSeconds = 5;
    a.server = RunServer{u"news.example.org"_s, 119, Security::None};
    return a;
}

int rank(State state)
{
    switch (state) {
    case State::Left:
        return 0;
    case State::Unknown:
        return 1;
    case State::Posted:
    case State::Failed:
        break;
    }
    return 2;
}

void checkAnyBytes(const QByteArray &records)
{
    const QByteArray bytes = RunJournal::header(article(), {u"a.one"_s, u"a.two"_s}, {}) + records;
    const Result<RunState> state = JournalReader::parse(bytes);
    if (state)
        require(state->groups.size() >= 2 && state->article.inputs.headers == article().inputs.headers,
                "a journal read keeps the groups and header fields of its header", records);
}

void checkEscapes(const QByteArray &bytes)
{
    const QString text = textFromBytes(bytes);
    require(JournalFormat::unescape(JournalFormat::text(text)) == std::optional<QString>(text),
            "escaped text reads back", bytes);
    require(JournalFormat::unescape(JournalFormat::word(text)) == std::optional<QString>(text),
            "an escaped word reads back", bytes);
    require(!JournalFormat::word(text).contains(' ') && !JournalFormat::text(text).contains('\n'),
            "a field holds no line end, a word no blank", bytes);
}

/** Runs the script through a real journal, then reads it back cut at every byte. */
void checkScript(FuzzedDataProvider &input)
{
    const QStringList names{u"a.one"_s, u"a.two"_s, u"\uFEFFa.three"_s};
    QStringList groups;
    const int count = input.ConsumeIntegralInRange(1, 6);
    for (int i = 0; i < count; ++i)
        groups.append(names.at(input.ConsumeIntegralInRange<int>(0, names.size() - 1)));

    static const QString folder = QuorvaneFuzz::scratchFolder();
    Result<std::unique_ptr<RunJournal>> made = RunJournal::create(folder, article(), groups);
    require(made.ok(), "a journal can be made");
    RunJournal &journal = **made;

    // The model: each copy of a group goes left -> sent (with an id) -> answered, in list order.
    QList<State> expected(groups.size(), State::Left);
    QList<QByteArray> ids(groups.size());
    int next = 0; // the next copy to send
    int serial = 0;
    while (input.remaining_bytes() > 0) {
        const int step = input.ConsumeIntegralInRange(0, 3);
        if (step == 0 && next < groups.size()) {
            ids[next] = "<k" + QByteArray::number(++serial) + "@x.y>";
            require(journal.sending(ids[next], groups.at(next)).ok(), "sending is written");
            expected[next] = State::Unknown;
            const bool answered = input.ConsumeBool();
            if (answered) {
                const bool posted = input.ConsumeBool();
                require(journal.verdict(groups.at(next), posted ? 240 : 441, u"reply"_s).ok(), "verdict is written");
                expected[next] = posted ? State::Posted : State::Failed;
            }
            ++next;
        } else if (step == 1 || step == 2) {
            // Settle one copy still waiting, chosen from the end, as a resumed run may.
            for (int i = next - 1; i >= 0; --i) {
                if (expected.at(i) != State::Unknown)
                    continue;
                const Result<void> written = step == 1 ? journal.confirmed(ids.at(i), groups.at(i), u"223"_s)
                                                       : journal.unresolved(ids.at(i), groups.at(i), u"500"_s);
                require(written.ok(), "an answer is written");
                expected[i] = step == 1 ? State::Posted : State::Failed;
                break;
            }
        } else if (step == 3 && next < groups.size()) {
            require(journal.failed(groups.at(next), u"not postable"_s).ok(), "failed is written");
            expected[next] = State::Failed;
            ++next;
        }
    }

    QFile file(journal.path());
    require(file.open(QIODevice::ReadOnly), "the journal can be read");
    const QByteArray whole = file.readAll();
    file.close();
    QFile::remove(journal.path());

    const Result<RunState> final = JournalReader::parse(whole);
    require(final.ok(), "a journal as written reads back", whole);
    require(final->groups.size() == groups.size(), "every group has one entry", whole);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        require(final->groups.at(i).group == groups.at(i), "the groups keep their names and order", whole);
        require(final->groups.at(i).state == expected.at(i), "each copy of a group has its own outcome", whole);
    }

    const qsizetype headerEnd = whole.indexOf("\nstart ") + 1;
    QList<int> ranks(groups.size(), 0);
    for (qsizetype cut = headerEnd; cut <= whole.size(); ++cut) {
        const Result<RunState> state = JournalReader::parse(whole.first(cut));
        require(state.ok(), "a journal cut at any byte reads back", whole.first(cut));
        require(state->groups.size() == groups.size(), "a cut journal has every group", whole.first(cut));
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const int now = rank(state->groups.at(i).state);
            require(now >= ranks.at(i), "a cut journal is a prefix of the run", whole.first(cut));
            ranks[i] = now;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto mode = input.ConsumeIntegral<std::uint8_t>();
    if (mode % 3 == 0) {
        const std::string rest = input.ConsumeRemainingBytesAsString();
        checkAnyBytes(QByteArray(rest.data(), qsizetype(rest.size())));
    } else if (mode % 3 == 1) {
        const std::string rest = input.ConsumeRemainingBytesAsString();
        checkEscapes(QByteArray(rest.data(), qsizetype(rest.size())));
    } else {
        checkScript(input);
    }
    return 0;
}
