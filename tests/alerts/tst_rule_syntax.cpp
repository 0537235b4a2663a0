/*
 * Checks readRule() from both sides: a table of texts with the rule each must give, and a table of
 * texts with the column and the French reason each must be refused with. Accepted rules are
 * compared through described(), which turns text, condition type and numbers into one line, and
 * expected occupancy rules find their band through bandIndex(). A last test checks how
 * ruleErrorText() joins text, column and reason into the line a user reads. Columns count from 1,
 * and something missing is placed just after the last word.
 */
#include "Bands.h"
#include "RuleSyntax.h"

#include <QTest>

// Needed for the `expected` column, which holds whole AlertRule values.
Q_DECLARE_METATYPE(AlertRule)

namespace {

// Looks a band up by its key, so expected rules do not depend on the order of allBands(). The
// comparison is case-sensitive, and an unknown key aborts the whole run, as it means the table
// itself is wrong.
std::size_t bandIndex(const char* key)
{
    const auto& bands = allBands();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (bands[b].key() == QLatin1String(key))
            return b;
    }
    qFatal("no band %s", key);
}

// The parameter has the type of the condition member, so any of the rule structs can be passed and
// converts to it.
AlertRule rule(const char* text, decltype(AlertRule::condition) condition)
{
    return {QLatin1String(text), condition};
}

// One line for a failure message.
QString described(const AlertRule& rule)
{
    return std::visit(
        [&rule](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            QString what;
            // The branches must be `if constexpr`, since the lambda is compiled for each condition
            // type and they have different fields. The last else takes whatever is left, so a new
            // condition type needs its own branch before it.
            if constexpr (std::is_same_v<C, OccupancyRule>)
                what = QStringLiteral("occupancy band %1 %2% %3ms")
                           .arg(c.bandIndex)
                           .arg(c.percent)
                           .arg(c.windowMs);
            else if constexpr (std::is_same_v<C, LevelRule>)
                what = QStringLiteral("level %1-%2 >= %3 %4ms")
                           .arg(c.firstChannel)
                           .arg(c.lastChannel)
                           .arg(c.level)
                           .arg(c.holdMs);
            else if constexpr (std::is_same_v<C, KindRule>)
                what = QStringLiteral("kind %1").arg(c.kind);
            else
                what = QStringLiteral("silence %1ms").arg(c.durationMs);
            // Both strings go in with one arg() call, so a % in the rule's text cannot be taken
            // for a place marker. For `channel 7 level >= 0` the line is "[channel 7 level >= 0]
            // level 7-7 >= 0 0ms".
            return QStringLiteral("[%1] %2").arg(rule.text, what);
        },
        rule.condition);
}

} // namespace

// The alert rules' text syntax: what reads as which rule, and where and why the rest is
// refused.
class RuleSyntaxTest : public QObject {
    Q_OBJECT

private slots:
    void validRules_data();
    void validRules();
    void refusedRules_data();
    void refusedRules();
    void errorLineNamesTheRuleAndColumn();
};

void RuleSyntaxTest::validRules_data()
{
    // Plain string literals fit a QString column, because QTest stores them as QString, read as
    // UTF-8.
    QTest::addColumn<QString>("text");
    QTest::addColumn<AlertRule>("expected");

    QTest::newRow("occupancy of a Wi-Fi channel")
        << "wifi-6 occupancy >= 30% for 60s"
        << rule("wifi-6 occupancy >= 30% for 60s", OccupancyRule{bandIndex("wifi-6"), 30, 60000});
    QTest::newRow("level over channels, held")
        << "channel 40-60 level >= 22 for 5s"
        << rule("channel 40-60 level >= 22 for 5s", LevelRule{40, 60, 22, 5000});
    QTest::newRow("kind microwave")
        << "kind microwave" << rule("kind microwave", KindRule{"microwave"});
    QTest::newRow("kind carrier") << "kind carrier" << rule("kind carrier", KindRule{"carrier"});
    QTest::newRow("no frames") << "no-frames for 10s"
                               << rule("no-frames for 10s", SilenceRule{10000});
    // The upper ends of an occupancy rule: 100 percent, and 1h, which is 3600000 ms.
    QTest::newRow("first and last bands of each plan")
        << "zigbee-26 occupancy >= 100% for 1h"
        << rule("zigbee-26 occupancy >= 100% for 1h",
                OccupancyRule{bandIndex("zigbee-26"), 100, 3600000});
    QTest::newRow("Bluetooth advertising channel, minutes")
        << "ble-37 occupancy >= 1% for 2min"
        << rule("ble-37 occupancy >= 1% for 2min", OccupancyRule{bandIndex("ble-37"), 1, 120000});
    QTest::newRow("wifi-1 and wifi-13 are bands too")
        << "wifi-13 occupancy >= 5% for 1s"
        << rule("wifi-13 occupancy >= 5% for 1s", OccupancyRule{bandIndex("wifi-13"), 5, 1000});
    // A single channel fills both ends of the range, and without `for` the hold is 0 ms. Level 0
    // is the lowest accepted.
    QTest::newRow("one channel, no hold")
        << "channel 7 level >= 0" << rule("channel 7 level >= 0", LevelRule{7, 7, 0, 0});
    // Every number is at its upper end: channel 80, level 31, and 24h, which is 86400000 ms. A
    // level may be held for a day, while an occupancy window stops at an hour.
    QTest::newRow("whole band, a day")
        << "channel 1-80 level >= 31 for 24h"
        << rule("channel 1-80 level >= 31 for 24h", LevelRule{1, 80, 31, 86400000});
    // The text kept has its blanks simplified but its case and its `30 %` as typed; only the
    // condition is the same as for the usual spelling.
    QTest::newRow("signs stand on their own, blanks and case do not matter")
        << "  WiFi-6   Occupancy>=30 %  FOR 60S "
        << rule("WiFi-6 Occupancy>=30 % FOR 60S", OccupancyRule{bandIndex("wifi-6"), 30, 60000});
    QTest::newRow("tabs between words")
        << "no-frames\tfor\t90min" << rule("no-frames for 90min", SilenceRule{5400000});
}

void RuleSyntaxTest::validRules()
{
    QFETCH(QString, text);
    QFETCH(AlertRule, expected);

    const RuleReading reading = readRule(text);

    // Has to come before the comparison, which dereferences the rule. A failure returns from the
    // test here and shows why the text was refused.
    QVERIFY2(
        reading.rule,
        qPrintable(
            QStringLiteral("column %1: %2").arg(reading.error.column).arg(reading.error.reason)));
    QCOMPARE(described(*reading.rule), described(expected));
}

void RuleSyntaxTest::refusedRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");

    const QString bands = "wifi-1 à wifi-13, ble-37 à ble-39, zigbee-11 à zigbee-26";
    // Left open at the end: each row adds its own limit, "24 h" or "1 h pour une occupation".
    const QString durations = "un entier suivi de s, min ou h, de 1 s à ";
    QTest::newRow("empty") << "   " << 1 << "règle vide";
    QTest::newRow("unknown first word") << "frequency 2437 level >= 20" << 1
                                        << "« frequency » ne commence aucune règle : une bande (" +
                                               bands + "), channel, kind ou no-frames";
    // The word still counts as an attempt at a band, so the message differs from the one for
    // `frequency`, which starts no rule at all.
    QTest::newRow("Wi-Fi 14 is no band")
        << "wifi-14 occupancy >= 30% for 60s" << 1 << "bande « wifi-14 » inconnue : " + bands;
    QTest::newRow("Bluetooth 40 is no advertising channel")
        << "ble-40 occupancy >= 30% for 60s" << 1 << "bande « ble-40 » inconnue : " + bands;
    // Column 21 follows from the text: `wifi-6 occupancy >= ` takes 20 characters, so `130` starts
    // at the next.
    QTest::newRow("percent over 100") << "wifi-6 occupancy >= 130% for 60s" << 21
                                      << "part « 130 » invalide : un pourcentage entier de 1 à 100";
    QTest::newRow("percent zero") << "wifi-6 occupancy >= 0% for 60s" << 21
                                  << "part « 0 » invalide : un pourcentage entier de 1 à 100";
    // The number is refused as a whole, with its decimals, instead of reading 12 and stumbling
    // over the rest.
    QTest::newRow("decimal percent") << "wifi-6 occupancy >= 12.5% for 60s" << 21
                                     << "part « 12.5 » invalide : un pourcentage entier de 1 à 100";
    QTest::newRow("percent sign missing")
        << "wifi-6 occupancy >= 30 for 60s" << 24 << "« % » attendu au lieu de « for »";
    QTest::newRow("another comparison")
        << "wifi-6 occupancy > 30% for 60s" << 18 << "« >= » attendu au lieu de « > »";
    // The text has 23 characters, so the missing word is reported at column 24, where it would
    // have to be typed.
    QTest::newRow("occupancy needs its window")
        << "wifi-6 occupancy >= 30%" << 24 << "il manque « for »";
    // The same `2h` would be accepted as a hold or a silence; only the occupancy limit refuses it.
    QTest::newRow("occupancy window over an hour")
        << "wifi-6 occupancy >= 30% for 2h" << 29
        << "durée « 2h » invalide : " + durations + "1 h pour une occupation";
    QTest::newRow("duration without unit")
        << "no-frames for 10" << 15 << "durée « 10 » invalide : " + durations + "24 h";
    QTest::newRow("duration in ms")
        << "no-frames for 500ms" << 15 << "durée « 500ms » invalide : " + durations + "24 h";
    QTest::newRow("duration of no time")
        << "no-frames for 0s" << 15 << "durée « 0s » invalide : " + durations + "24 h";
    QTest::newRow("duration over a day")
        << "channel 5 level >= 9 for 25h" << 26 << "durée « 25h » invalide : " + durations + "24 h";
    QTest::newRow("duration missing")
        << "no-frames for" << 14 << "il manque la durée (60s, 10min, 1h...)";
    // The whole range is reported at its first character, even where just one end is wrong, as
    // with 70-81 below.
    QTest::newRow("channels backwards")
        << "channel 60-40 level >= 22" << 9
        << "canaux « 60-40 » invalides : un canal de 1 à 80, ou deux dans l'ordre (40-60)";
    QTest::newRow("channel 81")
        << "channel 70-81 level >= 22" << 9
        << "canaux « 70-81 » invalides : un canal de 1 à 80, ou deux dans l'ordre (40-60)";
    QTest::newRow("channel 0")
        << "channel 0 level >= 22" << 9
        << "canaux « 0 » invalides : un canal de 1 à 80, ou deux dans l'ordre (40-60)";
    QTest::newRow("channels missing") << "channel" << 8 << "il manque les canaux (40-60...)";
    QTest::newRow("level over the radio's scale") << "channel 40-60 level >= 32 for 5s" << 24
                                                  << "niveau « 32 » invalide : un entier de 0 à 31";
    QTest::newRow("negative level")
        << "channel 40-60 level >= -3" << 24 << "niveau « -3 » invalide : un entier de 0 à 31";
    QTest::newRow("hold needs its keyword")
        << "channel 40-60 level >= 22 5s" << 27 << "« for » attendu au lieu de « 5s »";
    QTest::newRow("unknown kind")
        << "kind toaster" << 6
        << "type « toaster » inconnu : wifi, hopper, ble, zigbee, carrier, microwave ou wideband";
    // The trailing blank does not count: `kind` ends at column 4, so the missing word is placed at
    // 5.
    QTest::newRow("kind missing") << "kind " << 5 << "il manque le type de source (microwave...)";
    // The rule was complete after `carrier`, so the first word too many is the one reported, at
    // column 14.
    QTest::newRow("words after a whole rule")
        << "kind carrier for 5s" << 14 << "« for » en trop : la règle est déjà complète";
    QTest::newRow("no-frames takes no level")
        << "no-frames level >= 3" << 11 << "« for » attendu au lieu de « level »";
}

void RuleSyntaxTest::refusedRules()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, reason);

    const RuleReading reading = readRule(text);

    QVERIFY2(!reading.rule, qPrintable(described(*reading.rule)));
    // Both must match exactly, so changing the wording of a message means changing its row here,
    // and in the rule list test where that quotes it.
    QCOMPARE(reading.error.reason, reason);
    QCOMPARE(reading.error.column, column);
}

void RuleSyntaxTest::errorLineNamesTheRuleAndColumn()
{
    // The same text as the "percent over 100" row, so this adds only the frame around the reason:
    // the text in quotes, then `colonne 21`.
    const QString text = "wifi-6 occupancy >= 130% for 60s";
    QCOMPARE(ruleErrorText(text, readRule(text).error),
             "règle « wifi-6 occupancy >= 130% for 60s », colonne 21 : part « 130 » invalide : "
             "un pourcentage entier de 1 à 100");
}

QTEST_GUILESS_MAIN(RuleSyntaxTest)
#include "tst_rule_syntax.moc"
