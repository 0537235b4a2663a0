/*
 * Runs one edit per table row against a RuleList and compares everything the list then reports:
 * the refusal, each text with its on or off mark, the watched rules and the two text lists meant
 * for storage. A row seeds the list, apply() makes the edit, and edits() works out the expected
 * watched and stored lists from the row's `after` column, so a row states its outcome once. A
 * second test loads texts damaged by hand and checks that what the list gives back for storage
 * builds an equal list again.
 */
#include "RuleList.h"

#include <QTest>

namespace {

enum class Edit { Add, Replace, Remove, SwitchOn, SwitchOff };

// What a list holds, in the words a user reads: each rule's text, "(off)" after one that is
// not watched.
QStringList shown(const RuleList& list)
{
    QStringList lines;
    for (const ListedRule& entry : list.entries())
        lines << (entry.watched ? entry.text : entry.text + QStringLiteral(" (off)"));
    return lines;
}

QStringList watchedTexts(const RuleList& list)
{
    QStringList texts;
    for (const AlertRule& rule : list.watchedRules())
        texts << rule.text;
    return texts;
}

// Only add() and replace() can hand back a refusal. Removing and switching give nullopt whatever
// happens, so a switch that had no effect shows only in the list's state.
std::optional<QString> apply(RuleList& list, Edit edit, int index, const QString& text)
{
    switch (edit) {
    case Edit::Add:
        return list.add(text);
    case Edit::Replace:
        return list.replace(index, text);
    case Edit::Remove:
        list.remove(index);
        return std::nullopt;
    case Edit::SwitchOn:
    case Edit::SwitchOff:
        list.setWatched(index, edit == Edit::SwitchOn);
        return std::nullopt;
    }
    // The five enumerators all return inside the switch; this covers a value outside them, so that
    // the function has a result on every path.
    return std::nullopt;
}

const QString kMicrowave = QStringLiteral("kind microwave");
const QString kSilence = QStringLiteral("no-frames for 10s");
const QString kLevel = QStringLiteral("channel 40-60 level >= 22 for 5s");
// Stored by hand: no band wifi-14.
const QString kNoBand = QStringLiteral("wifi-14 occupancy >= 30% for 60s");

} // namespace

// Lets QTest carry an Edit in a data column. It has to stand at global scope, outside the unnamed
// namespace, and before the first addColumn<Edit>().
Q_DECLARE_METATYPE(Edit)

// The user's rules as the analysis window edits and stores them: what is taken, what is
// refused and why, and what is watched.
class RuleListTest : public QObject {
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void storedTextsComeBack();
};

void RuleListTest::edits_data()
{
    // Column names must match the QFETCH names in edits(), and each row streams its values in this
    // order.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("storedOff");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::addColumn<QStringList>("after");

    QTest::newRow("added at the end, blanks simplified")
        << QStringList{kMicrowave} << QStringList() << Edit::Add << 0
        << QStringLiteral("  channel 40-60   level >= 22 for 5s ") << QString()
        << QStringList{kMicrowave, kLevel};
    QTest::newRow("a bad rule: its column and reason, the list as it was")
        << QStringList{kMicrowave} << QStringList() << Edit::Add << 0
        << QStringLiteral("wifi-6 occupancy >= 130% for 60s")
        << QStringLiteral("règle « wifi-6 occupancy >= 130% for 60s », colonne 21 : part « 130 » "
                          "invalide : un pourcentage entier de 1 à 100")
        << QStringList{kMicrowave};
    QTest::newRow("an empty text")
        << QStringList() << QStringList() << Edit::Add << 0 << QString()
        << QStringLiteral("règle «  », colonne 1 : règle vide") << QStringList();
    // The match is on what the rule says and not on its letters: `level>=22` without blanks equals
    // `level >= 22`. The message has no column because the text itself reads well.
    QTest::newRow("the same rule in other case and blanks")
        << QStringList{kLevel} << QStringList() << Edit::Add << 0
        << QStringLiteral("CHANNEL 40-60 level>=22 for 5S")
        << QStringLiteral("règle « CHANNEL 40-60 level>=22 for 5S » : déjà dans la liste")
        << QStringList{kLevel};
    QTest::newRow("replaced: an off rule stays off")
        << QStringList{kMicrowave, kSilence} << QStringList{kMicrowave} << Edit::Replace << 0
        << QStringLiteral("kind carrier") << QString()
        << QStringList{QStringLiteral("kind carrier (off)"), kSilence};
    // The search for doubles has to pass over the entry being replaced, or changing only the case
    // of a rule would be refused. The new spelling is the one kept.
    QTest::newRow("replaced by itself: no double")
        << QStringList{kMicrowave, kSilence} << QStringList() << Edit::Replace << 1
        << QStringLiteral("No-Frames for 10s") << QString()
        << QStringList{kMicrowave, QStringLiteral("No-Frames for 10s")};
    QTest::newRow("replaced by another's rule")
        << QStringList{kMicrowave, kSilence} << QStringList() << Edit::Replace << 1
        << QStringLiteral("kind Microwave")
        << QStringLiteral("règle « kind Microwave » : déjà dans la liste")
        << QStringList{kMicrowave, kSilence};
    QTest::newRow("replaced by a bad rule")
        << QStringList{kMicrowave} << QStringList() << Edit::Replace << 0
        << QStringLiteral("kind toaster")
        << QStringLiteral("règle « kind toaster », colonne 6 : type « toaster » inconnu : "
                          "wifi, hopper, ble, zigbee, carrier, microwave ou wideband")
        << QStringList{kMicrowave};
    // The entry is off only because its text was no rule, as storedOff is empty. Mending it
    // therefore turns it on, unlike the rule above that was switched off by choice.
    QTest::newRow("a stored text that is no rule, mended: watched")
        << QStringList{kNoBand} << QStringList() << Edit::Replace << 0
        << QStringLiteral("wifi-13 occupancy >= 30% for 60s") << QString()
        << QStringList{QStringLiteral("wifi-13 occupancy >= 30% for 60s")};
    // Nothing is returned for this refusal; the entry simply stays off.
    QTest::newRow("a stored text that is no rule cannot be switched on")
        << QStringList{kNoBand} << QStringList() << Edit::SwitchOn << 0 << QString() << QString()
        << QStringList{kNoBand + QStringLiteral(" (off)")};
    QTest::newRow("switched off") << QStringList{kMicrowave, kSilence} << QStringList()
                                  << Edit::SwitchOff << 1 << QString() << QString()
                                  << QStringList{kMicrowave, kSilence + QStringLiteral(" (off)")};
    QTest::newRow("switched on") << QStringList{kMicrowave, kSilence} << QStringList{kSilence}
                                 << Edit::SwitchOn << 1 << QString() << QString()
                                 << QStringList{kMicrowave, kSilence};
    // The removed rule was the off one, so offTexts() must come back empty, and kLevel moves up to
    // index 1 still watched.
    QTest::newRow("removed") << QStringList{kMicrowave, kSilence, kLevel} << QStringList{kSilence}
                             << Edit::Remove << 1 << QString() << QString()
                             << QStringList{kMicrowave, kLevel};
}

void RuleListTest::edits()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, storedOff);
    QFETCH(Edit, edit);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(QStringList, after);

    RuleList list(stored, storedOff);
    const std::optional<QString> refused = apply(list, edit, index, text);
    QCOMPARE(refused.value_or(QString()), refusal);
    // Tells an accepted edit from a refusal with an empty message, which the comparison above sees
    // as the same.
    QCOMPARE(refused.has_value(), !refusal.isEmpty());
    QCOMPARE(shown(list), after);
    // Watched: the rules on, in the list's order; stored: every text, and those off.
    QStringList all;
    QStringList on;
    QStringList off;
    for (const QString& line : after) {
        // Undoes the mark that shown() adds. " (off)" is 6 characters long, so the mark and the
        // number chopped below must change together. A text that is no rule is marked too, so
        // offTexts() is expected to list it.
        const bool isOff = line.endsWith(QLatin1String(" (off)"));
        all << (isOff ? line.chopped(6) : line);
        (isOff ? off : on) << all.last();
    }
    QCOMPARE(watchedTexts(list), on);
    QCOMPARE(list.texts(), all);
    QCOMPARE(list.offTexts(), off);
}

void RuleListTest::storedTextsComeBack()
{
    // Stored as the user left them: a rule twice (by hand), one off, one that is no rule.
    const RuleList list({kMicrowave, kNoBand, kSilence, QStringLiteral("KIND microwave")},
                        {kSilence});
    // The fourth text repeats the first in other case and is dropped, leaving the first spelling.
    // kNoBand is off without being in the stored off list. The parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    QCOMPARE(shown(list), (QStringList{kMicrowave, kNoBand + QStringLiteral(" (off)"),
                                       kSilence + QStringLiteral(" (off)")}));
    // The text that is no rule is kept, with why, for the user to mend.
    const ListedRule& noBand = list.entries().at(1);
    QVERIFY(!noBand.rule);
    QCOMPARE(noBand.refusal,
             QStringLiteral("règle « wifi-14 occupancy >= 30% for 60s », colonne 1 : bande "
                            "« wifi-14 » inconnue : wifi-1 à wifi-13, ble-37 à ble-39, "
                            "zigbee-11 à zigbee-26"));
    QCOMPARE(watchedTexts(list), QStringList{kMicrowave});

    // Three texts and two off texts go back in. The off list now names kNoBand as well, which must
    // make no difference.
    const RuleList again(list.texts(), list.offTexts());
    QCOMPARE(shown(again), shown(list));
}

QTEST_GUILESS_MAIN(RuleListTest)
#include "tst_rule_list.moc"
