// What a board answer costs the window, however long or strange: an identifier answer shown
// in the configuration panel's two labels (plain text, two lines at most, cut to the panel's
// room), for a normal answer, markup and a 2 MB flood. Prints figures; asserts nothing.
//
// bench_board_text

#include "Caption.h"
#include "ConfigLayout.h"
#include "Twips.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

inline constexpr int kRounds = 20;

// Each round shows a text of its own, so that no round finds the labels already showing it.
double medianMilliseconds(const std::function<void(int round)>& show)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        show(round);
        QApplication::processEvents(); // the repaint that follows
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget panel;
    panel.resize(twips::toPx(config_layout::kWidenedPanelWidth), 500);
    Caption status(QStringLiteral("...."), &panel, QRect(356, 20, 12, 13));
    Caption identifier(QStringLiteral("ID composant trouvé :"), &panel, QRect(4, 34, 168, 15));
    panel.show();

    const struct {
        const char* name;
        QByteArray answer;
    } answers[] = {
        {"the radio module's identifier", "ID:07 CYWM6935\r\n"},
        {"markup, 45 kB of nested tables", "ID:" + QByteArray("<table><tr><td>").repeated(3000)},
        {"2 MB on one line", "ID:" + QByteArray(2 * 1024 * 1024, 'W')},
        {"1000 lines", "ID:" + QByteArray("line\r\n").repeated(1000)},
    };
    for (const auto& [name, answer] : answers) {
        const double ms = medianMilliseconds([&](int round) {
            const QString text = QString::number(round) + QString::fromLatin1(answer);
            status.setOutsideText(text, twips::toPx(config_layout::kStatusLabelMaxWidth));
            identifier.setOutsideText(QStringLiteral("ID composant : ") + text.mid(3),
                                      twips::toPx(config_layout::kIdentifierLabelMaxWidth));
        });
        std::printf("identifier answer, %s: %.3f ms to show (median of %d)\n", name, ms, kRounds);
    }
    return 0;
}
