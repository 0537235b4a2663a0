/*
 * Spoils copies of one clean 80-channel frame with each damage kind and checks that the named part
 * changed while the other parts it inspects did not. The small helpers sort fields into digits,
 * letters and negatives, and tell a plain header from a bad one. A last test runs a clean and a
 * damaged FrameGenerator side by side from the same seed to check which frames a DamagePlan
 * touches. Random draws start from fixed seeds.
 */
#include "Damage.h"
#include "FrameGenerator.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(DamageKind)

// Damaged frames do what their kind says, and only that.
class TestBoardDamage : public QObject {
    Q_OBJECT

private:
    // Levels run 1 to 31, then 0 at channel 32, and start over; channel 80 gets 80 % 32 = 16. The
    // spoiled-field count below relies on each of them being written as two digits, such as "05".
    static FrameParts cleanFrame()
    {
        QList<int> levels;
        for (int channel = 1; channel <= 80; ++channel)
            levels.append(channel % 32);
        return makeFrame(1, levels, LineEnd::CrLf);
    }

    static bool isDigits(const QByteArray& field)
    {
        return field.size() == 2 &&
               std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    static bool isLetters(const QByteArray& field)
    {
        return field.size() == 2 && std::all_of(field.begin(), field.end(), [](char c) {
                   return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
               });
    }

    // Accepts "-1" to "-9" only; "-0" does not count as a negative level.
    static bool isNegative(const QByteArray& field)
    {
        return field.size() == 2 && field[0] == '-' && field[1] >= '1' && field[1] <= '9';
    }

    // The header holds a first channel and a count that are plain whole numbers 0..255.
    static bool isPlainHeader(const QByteArray& header)
    {
        // Anchored at the start and the end, so text around the numbers makes a header bad.
        // "nbr:1-80" is plain, "nbr:180" fails for want of a dash, and "nbr:300-80" matches here
        // but fails the limit of 255.
        static const QRegularExpression pattern(QStringLiteral("^nbr:(\\d+)-(\\d+)$"));
        const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
        return match.hasMatch() && match.captured(1).toLongLong() <= 255 &&
               match.captured(2).toLongLong() <= 255;
    }

private slots:
    void eachKindSpoilsWhatItSays_data()
    {
        QTest::addColumn<DamageKind>("kind");
        // Rows come from the list of names, so a newly listed kind is tested without a change
        // here. It still needs its own case in the switch below, or only the checks after the
        // switch apply to it. The dereference relies on each listed name being readable, which
        // kindNamesAreReadExactly() checks.
        for (const QString& name : damageKindNames())
            QTest::newRow(qPrintable(name)) << *damageKindFromName(name);
    }

    void eachKindSpoilsWhatItSays()
    {
        QFETCH(DamageKind, kind);
        const FrameParts clean = cleanFrame();
        Random random(17);
        // The draws share one random source and so vary, but each starts from a fresh copy of the
        // clean frame, so damage does not add up.
        for (int draw = 0; draw < 100; ++draw) {
            FrameParts frame = clean;
            applyDamage(kind, frame, random);
            // Counts fields that are no longer exactly two digits; a clean frame gives 0.
            const auto spoiledFields =
                std::count_if(frame.fields.begin(), frame.fields.end(),
                              [](const QByteArray& f) { return !isDigits(f); });
            switch (kind) {
            case DamageKind::MissingFields:
                QVERIFY(frame.fields.size() < clean.fields.size());
                // At most a quarter of the fields may go: of 80, at least 80 * 3 / 4 = 60 remain,
                // and the check above demands that at least one is gone.
                QVERIFY(frame.fields.size() >= clean.fields.size() * 3 / 4);
                QCOMPARE(frame.header, clean.header);
                QCOMPARE(spoiledFields, 0);
                break;
            case DamageKind::Letters:
                QCOMPARE(frame.fields.size(), clean.fields.size());
                QVERIFY(spoiledFields >= 1 && spoiledFields <= 3);
                // Fields that were not hit must still be two digits, so nothing but letter pairs
                // may appear among them.
                QVERIFY(
                    std::all_of(frame.fields.begin(), frame.fields.end(),
                                [](const QByteArray& f) { return isDigits(f) || isLetters(f); }));
                break;
            case DamageKind::Negative:
                QCOMPARE(frame.fields.size(), clean.fields.size());
                QVERIFY(spoiledFields >= 1 && spoiledFields <= 3);
                QVERIFY(
                    std::all_of(frame.fields.begin(), frame.fields.end(),
                                [](const QByteArray& f) { return isDigits(f) || isNegative(f); }));
                break;
            case DamageKind::GarbageBetween:
                QVERIFY(!frame.prefix.isEmpty());
                // The garbage stands in front of the frame, which must follow it whole and
                // unchanged.
                QVERIFY(frame.bytes().endsWith(clean.bytes()));
                break;
            case DamageKind::NoDash:
                QVERIFY(!frame.header.contains('-'));
                QVERIFY(frame.header.startsWith("nbr:"));
                QCOMPARE(frame.fields, clean.fields);
                break;
            case DamageKind::NoSemicolon:
                QVERIFY(!frame.bytes().contains(';'));
                // The separators are not part of the fields, so they can vanish from the bytes
                // while the fields stay equal.
                QCOMPARE(frame.fields, clean.fields);
                break;
            case DamageKind::BadHeader:
                QVERIFY2(!isPlainHeader(frame.header), frame.header.constData());
                QVERIFY(frame.header.startsWith("nbr:"));
                QCOMPARE(frame.fields, clean.fields);
                break;
            }
            if (kind != DamageKind::GarbageBetween)
                QVERIFY(frame.prefix.isEmpty());
            QCOMPARE(frame.lineEnd, clean.lineEnd);
        }
    }

    void kindNamesAreReadExactly()
    {
        // Seven names, one for each case of the switch in eachKindSpoilsWhatItSays().
        QCOMPARE(damageKindNames().size(), 7);
        for (const QString& name : damageKindNames())
            QVERIFY(damageKindFromName(name));
        QVERIFY(!damageKindFromName(QStringLiteral("Letters")));
        QVERIFY(!damageKindFromName(QString()));
    }

    void planSpoilsEveryNthFrameTakingKindsInTurnAndKeepsTheScene()
    {
        FrameGenerator clean(99, LineEnd::CrLf);
        FrameGenerator damaged(99, LineEnd::CrLf,
                               DamagePlan{{DamageKind::NoDash, DamageKind::NoSemicolon}, 3});
        for (int frameNumber = 1; frameNumber <= 12; ++frameNumber) {
            // Both generators advance on every pass, damaged frame or not, to stay on the same
            // frame. Equality on frames 4 and 5, after the damage to frame 3, shows that spoiling
            // a frame does not disturb the scene that follows.
            const QByteArray expected = clean.next();
            const QByteArray got = damaged.next();
            if (frameNumber % 3 != 0) {
                QCOMPARE(got, expected);
                continue;
            }
            // Damaged frames alternate: no dash (3, 9), then no semicolon (6, 12).
            QByteArray undone = expected;
            if (frameNumber % 6 == 3)
                undone.replace("nbr:1-80", "nbr:180");
            else
                undone.replace(';', QByteArray());
            QCOMPARE(got, undone);
        }
    }
};

QTEST_GUILESS_MAIN(TestBoardDamage)
#include "tst_board_damage.moc"
