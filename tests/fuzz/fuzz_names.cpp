// The rules that turn names into places: a server name into its cache file name, section names
// and values into the settings store, and a server's description into text for the screen.
//
// Input: a mode byte, then two byte strings (each taken as text the way the program reads bytes:
// valid UTF-8 decoded, any other byte kept as U+DC80..U+DCFF).
// Properties:
// - the cache file name of a server name is one file name (no '/', no NUL, not "." or "..", at most
//   244 bytes as the file system counts them, in valid UTF-8), and two different names never share
//   one; a name in valid UTF-8 without '%' keeps its own spelling;
// - the settings store gives back every value under every section name it accepts, and a name that
//   differs only in letter case finds the same entry; what it refuses, it says it refused;
// - the screen text of a description holds no control character and no invisible format character
//   (a bidirectional control cannot turn it around), and a description is cut at 512 bytes without
//   splitting a character.

#include "FuzzSupport.h"

#include "app/CacheLines.h"
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/TextLines.h"
#include "groups/GroupDescriptions.h"

#include <QFile>
#include <QSignalSpy>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;

namespace {

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

void checkFileStems(const QByteArray &a, const QByteArray &b)
{
    const QString first = textFromBytes(a);
    const QString second = textFromBytes(b);
    const std::optional<QString> stemA = DataFolder::fileStem(first);
    const std::optional<QString> stemB = DataFolder::fileStem(second);
    for (const auto &[name, stem] : {std::pair{first, stemA}, std::pair{second, stemB}}) {
        if (!stem)
            continue;
        require(!stem->contains(u'/') && !stem->contains(QChar(0)) && *stem != u"." && *stem != u"..",
                "a stem is one file name", a + '|' + b);
        require(!hasLoneSurrogate(*stem), "a stem is valid Unicode", a + '|' + b);
        require(stem->toUtf8().size() <= 244, "a stem fits a file name with its suffixes", a + '|' + b);
        if (!name.contains(u'%') && !hasLoneSurrogate(name))
            require(*stem == name, "an ordinary name keeps its spelling", a + '|' + b);
    }
    if (stemA && stemB && first != second)
        require(*stemA != *stemB, "two names never share a file", a + '|' + b);
}

void checkSettings(const QByteArray &a, const QByteArray &b)
{
    QuorvaneFuzz::ensureApplication();
    static const QString path = QuorvaneFuzz::scratchFolder() + u"/fuzz-settings.conf"_s;
    QFile::remove(path);
    const QString section = textFromBytes(a);
    const QString value = textFromBytes(b);
    {
        SettingsStore store(path);
        QSignalSpy failed(&store, &SettingsStore::saveFailed);
        store.save(section, u"Key"_s, value);
        store.save(u"other"_s, u"Key"_s, u"x"_s);
        if (section.isEmpty())
            return;
        if (!failed.isEmpty()) {
            require(store.get(section, u"Key"_s, u"default"_s) == u"default"_s, "a refused value is not kept",
                    a + '|' + b);
            return;
        }
    }
    SettingsStore store(path);
    require(store.get(section, u"Key"_s) == value, "a value reads back under its section", a + '|' + b);
    require(store.get(section.toLower(), u"key"_s) == value ||
                section.toLower().compare(section, Qt::CaseInsensitive) != 0,
            "a section is found whatever its letter case", a + '|' + b);
    if (section.compare(u"other"_s, Qt::CaseInsensitive) != 0)
        require(store.get(u"other"_s, u"Key"_s) == u"x"_s, "other sections stay", a + '|' + b);
}

void checkDescription(const QByteArray &bytes)
{
    const QString text = GroupDescriptions::displayText(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const QChar::Category category = QChar::category(code);
        require(category != QChar::Other_Control && category != QChar::Other_Format &&
                    category != QChar::Separator_Line && category != QChar::Separator_Paragraph,
                "screen text holds no control or invisible format character", bytes);
    }
    const QByteArrayView cut = utf8Prefix(bytes, MaxDescriptionBytes);
    require(cut.size() <= MaxDescriptionBytes &&
                cut.size() >= std::min<qsizetype>(bytes.size(), MaxDescriptionBytes - 3),
            "a description is cut at 512 bytes, at most 3 fewer", bytes);
    require(bytes.startsWith(cut), "the cut is a prefix", bytes);
    if (cut.size() < bytes.size() && cut.size() < MaxDescriptionBytes && cut.size() > MaxDescriptionBytes - 3)
        require((quint8(bytes[cut.size()]) & 0xC0) != 0x80, "the cut never splits a character", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto mode = input.ConsumeIntegral<std::uint8_t>();
    const std::string first = input.ConsumeRandomLengthString(600);
    const std::string second = input.ConsumeRemainingBytesAsString();
    const QByteArray a(first.data(), qsizetype(first.size()));
    const QByteArray b(second.data(), qsizetype(second.size()));
    switch (mode % 3) {
    case 0:
        checkFileStems(a, b);
        break;
    case 1:
        checkSettings(a, b);
        break;
    default:
        checkDescription(a + b);
        break;
    }
    return 0;
}
