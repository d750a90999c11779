/*
 * Plans chat lines and the leaving of the table for later and hands them out once they are due.
 * Reaktion turns a game situation into events, Planen puts them into free slots, and Faellige
 * empties the slots whose time has come. Nothing is sent here: the caller carries out the due
 * events and asks ZeileAnnehmen whether a line may go out. Times are millisecond ticks that may
 * wrap.
 */
#include "duzo/network/bmodechat.h"

namespace duzo::network {

namespace {

// Due when the clock has reached the time, across a wrap of the tick count as well.
bool IstFaellig(std::uint32_t jetzt, std::uint32_t faellig) {
    // The signed difference is right while both times lie less than 2^31 ms apart, about 24 days.
    // With a due time of 0xFFFFFFF0 and a clock of 10 it is 26, so the event is due.
    return static_cast<std::int32_t>(jetzt - faellig) >= 0;
}

std::uint32_t NichtNegativ(int n) {
    // A negative draw cast directly would become a delay of weeks.
    return static_cast<std::uint32_t>(n < 0 ? 0 : n);
}

}  // namespace

void TBModeChat::Loeschen() {
    Ereignisse.fill(TBModeEreignis{});
    LetzteZeile.clear();
    Gesendet.clear();
}

void TBModeChat::Planen(std::uint32_t jetzt, std::uint32_t verzoegerung, int art, const std::string& text) {
    // The time is not compared, so the event planned first keeps its moment.
    for (const TBModeEreignis& e : Ereignisse)
        if (e.Art == art && e.Text == text) return;
    for (TBModeEreignis& e : Ereignisse) {
        if (e.Art != BModeFrei) continue;
        e = {art, jetzt + verzoegerung, text};
        return;
    }
}

std::vector<TBModeEreignis> TBModeChat::Faellige(std::uint32_t jetzt) {
    std::vector<TBModeEreignis> faellig;
    for (TBModeEreignis& e : Ereignisse) {
        if (e.Art == BModeFrei || !IstFaellig(jetzt, e.Faellig)) continue;
        // The copy has to be taken before the slot is reset, which frees it for new plans.
        faellig.push_back(e);
        e = TBModeEreignis{};
    }
    return faellig;
}

bool TBModeChat::ZeileAnnehmen(const std::string& text) {
    if (text.empty() || text == LetzteZeile) return false;
    std::size_t start = 0;
    while (start < Gesendet.size()) {
        const std::size_t ende = Gesendet.find('&', start);
        // Compares whole entries, so "grat eu" sent earlier does not block "grat". Each entry ends
        // in "&", so the search finds an end while start is inside the text.
        if (Gesendet.compare(start, ende - start, text) == 0) return false;
        start = ende + 1;
    }
    Gesendet += text + "&";
    LetzteZeile = text;
    return true;
}

// Delays count from jetzt. The draws from zufall depend on the branch taken, so moving or adding
// one shifts the sequence behind it.
void TBModeChat::Reaktion(std::uint32_t jetzt, std::uint32_t b, int situation, const std::string& text,
                          int runde, const std::string namen[5], int stunde,
                          const std::function<int(int)>& zufall) {
    const auto zeile = [&](std::uint32_t wann, const std::string& t) {
        Planen(jetzt, wann, BModeChatZeile, t);
    };
    const auto verlassen = [&](std::uint32_t gehen, std::uint32_t schliessen) {
        Planen(jetzt, gehen, BModeTischVerlassen, "");
        Planen(jetzt, schliessen, BModeChatSchliessen, "");
    };
    switch (situation) {
        case 1:
            zeile(b, text == "1" ? "dk z bb" : zufall(2) == 1 ? "grat!" : "grat eu");
            zeile(b + 1500 + NichtNegativ(zufall(1500)), "bb");
            // The ranges do not overlap: with b = 1000 and draws below their bounds, "bb" falls in
            // 2500..3999, leaving in 5000..8999 and closing from 10000 on.
            verlassen(b + 4000 + NichtNegativ(zufall(4000)), b + 9000 + NichtNegativ(zufall(20000)));
            break;
        case 2: {
            // Four "&"-separated flags by position: the winners among the others are congratulated.
            std::string gewinner;
            std::size_t start = 0;
            for (int p = 1; p <= 4; ++p) {
                const std::size_t ende = text.find('&', start);
                const std::string flagge =
                    text.substr(start, ende == std::string::npos ? ende : ende - start);
                // "0&1&0&1" gives the names of positions 2 and 4 joined by " und ". Position 1 is
                // passed over, so a win of that seat alone leads to the plain goodbye.
                if (p >= 2 && flagge == "1") gewinner += (gewinner.empty() ? "" : " und ") + namen[p];
                if (ende == std::string::npos) break;
                start = ende + 1;
            }
            zeile(b, gewinner.empty() ? "dk zemä bb" : "grat " + gewinner);
            zeile(b + 1500 + NichtNegativ(zufall(3500)), "bb");
            verlassen(b + 5000 + NichtNegativ(zufall(4000)), b + 10000 + NichtNegativ(zufall(20000)));
            break;
        }
        case 3: {
            static const char* const gruss[] = {"hgj", "hz gj", "hoi gj", "hzäme gj", "hallo, gj"};
            if (runde == 1) zeile(b, gruss[zufall(5)]);
            break;
        }
        case 4:
            zeile(b, text);
            break;
        case 5:
            Planen(jetzt, b, BModeDiffAnsage, text);
            break;
        case 6:
            verlassen(b + 5000 + NichtNegativ(zufall(4000)), b + 10000 + NichtNegativ(zufall(20000)));
            break;
        case 7: {
            static const char* const grat[] = {
                "grat!", "grat eu", "gt", "guet gsi - danke, grat", "grat - danke fürs spiel", "grat"};
            zeile(b, grat[zufall(6)]);
            // One time in three a wish follows. Hours 11 and 15 to 21 have none, and then the
            // delay is not drawn either.
            if (zufall(3) == 0) {
                std::string wunsch;
                if (stunde <= 10)
                    wunsch = "schöne morge wünsch";
                else if (stunde >= 12 && stunde <= 14)
                    wunsch = "guete namitag wünsch";
                else if (stunde > 21)
                    wunsch = "guet nacht zäme";
                if (!wunsch.empty()) zeile(b + 2000 + NichtNegativ(zufall(2000)), wunsch);
            }
            break;
        }
        case 8: {
            static const char* const grat[] = {"grat", "gt", "gratu"};
            zeile(b, grat[zufall(3)]);
            break;
        }
        case 9: {
            static const char* const lob[] = {"schön p", "dk", "super p"};
            zeile(b, lob[zufall(3)]);
            break;
        }
        default:
            break;
    }
}

}  // namespace duzo::network
