/*
 * Reads the text of one alert rule into a typed condition, or into the column and French reason of
 * its first fault. The text is cut into lower-case tokens that remember their column; RuleReader
 * then takes them one by one through m_next, and the first word chooses which condition reads the
 * rest. A reader's step that fails records the fault and returns nothing, which each caller passes
 * up. Words left over after a complete condition are a fault too.
 */
#include "RuleSyntax.h"

#include "Bands.h"
#include "ChannelLevels.h"
#include "DurationSyntax.h"
#include "SourceKinds.h"

#include <QRegularExpression>

namespace {

// Shown in the error for a duration, so it must say the same as kLongestRuleMs.
const QString kLongestRuleText = QStringLiteral("24 h");
// Written out for the error messages alone; bandIndexOf decides from allBands(), so a change there
// needs one here.
const QString kBandKeys =
    QStringLiteral("wifi-1 à wifi-13, ble-37 à ble-39, zigbee-11 à zigbee-26");

struct Token {
    QString text; // in lower case
    int column = 0;
};

bool isOperatorCharacter(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') ||
           c == QLatin1Char('!');
}

// Lets a word end without a blank: "30%" gives "30" and "%", and "level>=22" gives "level", ">="
// and "22".
bool endsWord(QChar c)
{
    return c.isSpace() || c == QLatin1Char('%') || isOperatorCharacter(c);
}

QList<Token> tokensOf(const QString& text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        if (text.at(i) == QLatin1Char('%')) {
            ++i;
        } else if (isOperatorCharacter(text.at(i))) {
            // A run of operator characters is one token, so ">==" is refused whole rather than
            // read as ">=" and a stray "=".
            while (i < text.size() && isOperatorCharacter(text.at(i)))
                ++i;
        } else {
            while (i < text.size() && !endsWord(text.at(i)))
                ++i;
        }
        // Columns count from 1 in the text as typed: in "kind  x" the x starts at 6 and gets
        // column 7.
        tokens.append({text.mid(start, i - start).toLower(), int(start) + 1});
    }
    return tokens;
}

// A whole number written with digits alone, within [lowest, highest].
std::optional<int> wholeNumber(const QString& text, int lowest, int highest)
{
    // Nine digits at most keep toInt() within an int, and a sign, a decimal point or an empty text
    // does not match.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<std::size_t> bandIndexOf(const QString& key)
{
    const auto& bands = allBands();
    // The position found is what OccupancyRule stores, so it holds only for the order of
    // allBands().
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (bands[b].key() == key)
            return b;
    }
    return std::nullopt;
}

// Tests the beginning only, so that a mistyped band such as "wifi-99" goes to occupancy() and gets
// the error that lists the bands, not the one for a word that starts no rule.
bool looksLikeBand(const QString& word)
{
    return word.startsWith(QLatin1String("wifi")) || word.startsWith(QLatin1String("ble")) ||
           word.startsWith(QLatin1String("zigbee"));
}

// The column just after the last word.
int endColumn(const QString& text)
{
    // Trailing blanks are skipped: "kind  " gives 5, the place right after the word.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return int(end) + 1;
}

// Reads the words of one rule in order; the first fault stops it.
class RuleReader {
public:
    // Tokens and end column come from the text as typed, not from the simplified one, or the
    // columns of errors would be off wherever blanks were doubled.
    explicit RuleReader(const QString& text)
        : m_text(text.simplified()), m_tokens(tokensOf(text)), m_endColumn(endColumn(text))
    {
    }

    std::optional<AlertRule> read();
    RuleError error() const { return m_error; }

private:
    std::optional<Token> take(const QString& missing);
    bool expect(const char* word);
    std::optional<qint64> duration(qint64 longestMs, const QString& longestText);
    // "for DURATION"
    std::optional<qint64> forDuration(qint64 longestMs, const QString& longestText)
    {
        return expect("for") ? duration(longestMs, longestText) : std::nullopt;
    }
    bool atEnd();

    std::optional<OccupancyRule> occupancy(const Token& band);
    std::optional<LevelRule> level();
    std::optional<KindRule> kind();
    std::optional<SilenceRule> silence();

    void fail(int column, const QString& reason)
    {
        // An empty reason means no fault yet, so every reason must have words for the first fault
        // to be kept.
        if (m_error.reason.isEmpty())
            m_error = {column, reason};
    }

    QString m_text; // blanks simplified: the rule's name
    QList<Token> m_tokens;
    int m_endColumn; // just after the last word: where a missing word would go
    // Index in m_tokens of the next word to take; it only goes forward, so a reader reads its text
    // once.
    qsizetype m_next = 0;
    RuleError m_error;
};

std::optional<Token> RuleReader::take(const QString& missing)
{
    // A missing word has no column of its own, so the fault is put at the end of the text;
    // `missing` completes the French sentence.
    if (m_next == m_tokens.size()) {
        fail(m_endColumn, QStringLiteral("il manque %1").arg(missing));
        return std::nullopt;
    }
    return m_tokens.at(m_next++);
}

bool RuleReader::expect(const char* word)
{
    const QString expected = QLatin1String(word);
    const auto token = take(QStringLiteral("« %1 »").arg(expected));
    // When the text has run out, take() has already recorded the fault, and the return below gives
    // false.
    if (token && token->text != expected) {
        fail(token->column,
             QStringLiteral("« %1 » attendu au lieu de « %2 »").arg(expected, token->text));
        return false;
    }
    return token.has_value();
}

std::optional<qint64> RuleReader::duration(qint64 longestMs, const QString& longestText)
{
    const auto token = take(QStringLiteral("la durée (60s, 10min, 1h...)"));
    if (!token)
        return std::nullopt;
    // An unreadable duration becomes 0, below the shortest allowed, so it shares the error of one
    // out of range.
    const qint64 ms = readDurationMs(token->text).value_or(0);
    if (ms < kShortestRuleMs || ms > longestMs) {
        fail(token->column, QStringLiteral("durée « %1 » invalide : un entier suivi de s, min "
                                           "ou h, de 1 s à %2")
                                .arg(token->text, longestText));
        return std::nullopt;
    }
    return ms;
}

bool RuleReader::atEnd()
{
    if (m_next < m_tokens.size()) {
        fail(m_tokens.at(m_next).column, QStringLiteral("« %1 » en trop : la règle est déjà "
                                                        "complète")
                                             .arg(m_tokens.at(m_next).text));
        return false;
    }
    return true;
}

std::optional<OccupancyRule> RuleReader::occupancy(const Token& band)
{
    OccupancyRule rule;
    const auto index = bandIndexOf(band.text);
    if (!index) {
        fail(band.column, QStringLiteral("bande « %1 » inconnue : %2").arg(band.text, kBandKeys));
        return std::nullopt;
    }
    rule.bandIndex = *index;
    if (!expect("occupancy") || !expect(">="))
        return std::nullopt;
    const auto share = take(QStringLiteral("la part (30%...)"));
    if (!share)
        return std::nullopt;
    // The percent sign is a token of its own, so share holds the digits alone and the sign is
    // expected after them.
    const auto percent = wholeNumber(share->text, 1, 100);
    if (!percent) {
        fail(share->column,
             QStringLiteral("part « %1 » invalide : un pourcentage entier de 1 à 100")
                 .arg(share->text));
        return std::nullopt;
    }
    rule.percent = *percent;
    if (!expect("%"))
        return std::nullopt;
    const auto window = forDuration(kLongestOccupancyMs, QStringLiteral("1 h pour une occupation"));
    if (!window)
        return std::nullopt;
    rule.windowMs = *window;
    return rule;
}

std::optional<LevelRule> RuleReader::level()
{
    // One channel or a range, with no blanks around the dash: "40 - 60" comes as three words and
    // is refused.
    static const QRegularExpression range(QStringLiteral("^(\\d{1,9})(?:-(\\d{1,9}))?$"));
    LevelRule rule;
    const auto channels = take(QStringLiteral("les canaux (40-60...)"));
    if (!channels)
        return std::nullopt;
    const QRegularExpressionMatch match = range.match(channels->text);
    const auto first = wholeNumber(match.captured(1), kFirstChannel, kLastChannel);
    // A channel alone is both ends of its range: "40" gives 40-40. When nothing matched, the
    // captures are empty and wholeNumber returns nothing, so reading them before hasMatch() is
    // checked does no harm.
    const auto last = match.captured(2).isEmpty()
                          ? first
                          : wholeNumber(match.captured(2), kFirstChannel, kLastChannel);
    // The order is checked as well: "60-40" is refused, not turned round. The bounds in the
    // message are written out and must follow kFirstChannel and kLastChannel.
    if (!match.hasMatch() || !first || !last || *last < *first) {
        fail(channels->column, QStringLiteral("canaux « %1 » invalides : un canal de 1 à 80, ou "
                                              "deux dans l'ordre (40-60)")
                                   .arg(channels->text));
        return std::nullopt;
    }
    rule.firstChannel = *first;
    rule.lastChannel = *last;
    if (!expect("level") || !expect(">="))
        return std::nullopt;
    const auto levelWord = take(QStringLiteral("le niveau (22...)"));
    if (!levelWord)
        return std::nullopt;
    const auto level = wholeNumber(levelWord->text, 0, kTopLevel);
    if (!level) {
        fail(levelWord->column,
             QStringLiteral("niveau « %1 » invalide : un entier de 0 à 31").arg(levelWord->text));
        return std::nullopt;
    }
    rule.level = *level;
    // "for" is optional here alone: without it holdMs stays 0 and the alert starts at the first
    // sweep that reaches the level. Anything else that follows must be a "for" with its duration.
    if (m_next == m_tokens.size())
        return rule;
    const auto hold = forDuration(kLongestRuleMs, kLongestRuleText);
    if (!hold)
        return std::nullopt;
    rule.holdMs = *hold;
    return rule;
}

std::optional<KindRule> RuleReader::kind()
{
    const auto word = take(QStringLiteral("le type de source (microwave...)"));
    if (!word)
        return std::nullopt;
    if (!sourceKindKeys().contains(word->text)) {
        // The message gives the first six keys and then the last one, which names every kind only
        // while there are seven.
        fail(word->column,
             QStringLiteral("type « %1 » inconnu : %2 ou %3")
                 .arg(word->text, sourceKindKeys().mid(0, 6).join(", "), sourceKindKeys().last()));
        return std::nullopt;
    }
    return KindRule{word->text};
}

std::optional<SilenceRule> RuleReader::silence()
{
    const auto quiet = forDuration(kLongestRuleMs, kLongestRuleText);
    if (!quiet)
        return std::nullopt;
    return SilenceRule{*quiet};
}

std::optional<AlertRule> RuleReader::read()
{
    if (m_tokens.isEmpty()) {
        fail(1, QStringLiteral("règle vide"));
        return std::nullopt;
    }
    // The first word is taken here, so the condition readers start at the second; occupancy()
    // alone is handed it, since it names the band.
    const Token first = m_tokens.at(m_next++);
    AlertRule rule{m_text, {}};
    // Each reader returns its own type of optional, hence the generic lambda: assigning the value
    // sets which alternative the variant holds, and that type later decides which condition
    // watches the rule.
    auto keep = [&rule](const auto& condition) {
        if (condition)
            rule.condition = *condition;
        return condition.has_value();
    };
    bool read = false;
    if (first.text == QLatin1String("channel")) {
        read = keep(level());
    } else if (first.text == QLatin1String("kind")) {
        read = keep(kind());
    } else if (first.text == QLatin1String("no-frames")) {
        read = keep(silence());
    } else if (looksLikeBand(first.text)) {
        read = keep(occupancy(first));
    } else {
        fail(first.column, QStringLiteral("« %1 » ne commence aucune règle : une bande (%2), "
                                          "channel, kind ou no-frames")
                               .arg(first.text, kBandKeys));
    }
    // atEnd() runs only after a condition was read, so it cannot report a leftover word that is
    // really part of a fault: "kind microwave now" fails at "now", column 16.
    if (!read || !atEnd())
        return std::nullopt;
    return rule;
}

} // namespace

RuleReading readRule(const QString& text)
{
    RuleReader reader(text);
    RuleReading reading;
    reading.rule = reader.read();
    // Taken after read(), which sets it; it has a meaning only when there is no rule.
    reading.error = reader.error();
    return reading;
}

QString ruleErrorText(const QString& text, const RuleError& error)
{
    return QStringLiteral("règle « %1 », colonne %2 : %3")
        .arg(text)
        .arg(error.column)
        .arg(error.reason);
}
