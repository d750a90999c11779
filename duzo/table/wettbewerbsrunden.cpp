/*
 * Decides how the player fares in the three rounds and checks the form of an e-mail address.
 * ResultatSpeichern ranks the player, at position 1, and stores rank and score by round; Meldung
 * turns the stored rank into text and the next step. The result of a round must be stored before
 * its Meldung is asked, because a rank still 0 after Neu would pass as a goal reached in rounds 1
 * and 2.
 */
#include "duzo/table/wettbewerbsrunden.h"

#include <string_view>

namespace duzo::table {

namespace {

// Accepts the visible ASCII characters 33 to 126 without the reserved ones, so blanks and the
// bytes of umlauts fail.
bool AdressTeilGueltig(std::string_view teil) {
    if (teil.empty()) return false;
    for (const char c : teil) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 33 || u > 126) return false;
        if (std::string_view("\"(),:;<>@[]\\").find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

bool WettbewerbEmailPruefen(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos) return false;
    // The split is at the first '@'; a second one lands in the domain, where AdressTeilGueltig
    // refuses it.
    const std::string_view lokal(text.data(), at), domain(text.data() + at + 1, text.size() - at - 1);
    if (!AdressTeilGueltig(lokal) || !AdressTeilGueltig(domain)) return false;
    return domain.find('.') != std::string_view::npos && domain.front() != '.' && domain.back() != '.';
}

int WettbewerbRang(int runde, const std::int32_t punkte[5]) {
    int rang = 1;
    for (int p = 2; p <= 4; ++p) {
        // Points 40, 30, 40, 60 give rank 2 in round 1: only the 30 is better, the tie does not
        // count.
        const bool besser = runde == 2 ? punkte[p] > punkte[1] : punkte[p] < punkte[1];
        if (besser) ++rang;
    }
    return rang;
}

void TWettbewerbsRunden::Neu() {
    for (int r = 0; r < 4; ++r) Rang[r] = Punkte[r] = 0;
}

void TWettbewerbsRunden::ResultatSpeichern(int runde, const std::int32_t punkte[5]) {
    if (runde < 1 || runde > 3) return;
    Punkte[runde] = punkte[1];
    Rang[runde] = WettbewerbRang(runde, punkte);
}

TWettbewerbAusgang TWettbewerbsRunden::Meldung(int runde) const {
    TWettbewerbAusgang a;
    a.Text = Produkt + " Wettbewerb\n\n";
    // The empty Text of this result tells the caller that there is nothing to report.
    if (runde < 1 || runde > 3) return {};
    const int rang = Rang[runde];
    if (runde == 3) {
        if (rang == 1)
            a.Text +=
                "Herzliche Gratulation!\n\nDu hast alle drei Tische für dich entschieden und damit den Final "
                "erreicht.\n\n" +
                Produkt + " wünscht dir viel Glück in den Finalspielen.";
        else
            a.Text +=
                "Leider bist du in der letzten Runde ausgeschieden.\n\nKnapp daneben ist auch vorbei... "
                ";-).\n\nTipp: Übe kurz und nimm dann erneut am Wettbwerb teil.";
        return a;
    }
    // Rank 3 is enough in round 1 and rank 2 in round 2. Missing the goal clearly is therefore
    // possible only in round 2, with rank 4.
    const int ziel = runde == 1 ? 3 : 2;
    if (rang > ziel) {
        a.Text +=
            "Danke für deine Teilnahme am Wettbewerb.\n\nDu hast das Ziel ( Rang " + std::to_string(ziel);
        a.Text += rang == ziel + 1 ? " ) knapp verpasst.\nDu scheidest deshalb aus dem Wettbewerb aus."
                                   : " ) klar verpasst.\nDu scheidest damit aus dem Wettbewerb aus.";
        a.Text += "\n\nÜbe ein wenig und komm dann wieder ;-).\n\nViel Spass beim Jassen.";
        return a;
    }
    a.Text += runde == 1
                  ? "BRAVO! - Du hast dich soeben für Runde 2 ( Sticheln ) qualifiziert.\nViel Glück!"
                  : "BRAVO! - Du hast dich soeben für Runde 3 ( Differenzler ) qualifiziert.\nWenn du "
                    "Runde 3 auf Rang 1 beendest, so bist du für den Final qualifiziert.\n\nViel Glück!";
    // The finished round's number is also the zero-based index of the next: 1 selects Sticheln in
    // WettbewerbStarten.
    a.NaechsteRunde = runde;
    a.BleibtAktiv = true;
    return a;
}

}  // namespace duzo::table
