/*
 * Builds the trace log's lines and keeps secrets out of them. ProtokollZeile masks the text once
 * and passes the same masked text to the file and to both memory tails, which it then trims to
 * their limits. GeheimnisMerken has to run before a line with that secret is logged, as stored
 * lines are not masked again.
 */
#include "kvonline/shell/protokoll.h"

#include "common/linkschutz.h"

namespace kvonline::shell {

namespace {

// Pads with zeros to a fixed width: 7 at width 3 gives "007", 1234 gives "EEE". A negative value
// gives "--" at any width.
std::string Stellen(int wert, int breite) {
    if (wert < 0) return std::string(2, '-');
    std::string t = std::to_string(wert);
    if (static_cast<int>(t.size()) > breite) return std::string(breite, 'E');
    return std::string(breite - t.size(), '0') + t;
}

}  // namespace

std::string ProtokollEintrag(int nummer, common::TDateTime zeit, const std::string& text) {
    const common::TDatumTeile t = common::DecodeDateTime(zeit);
    return std::to_string(nummer) + "\r\n" + Stellen(t.Minute, 2) + ":" + Stellen(t.Sekunde, 2) + "," +
           Stellen(t.Millisekunde, 3) + " " + text + "\r\n";
}

// With a limit of 4, "ab\ncd\n" loses its first three characters and "cd\n" stays. An entry spans
// two lines, so the tail may begin with an entry's second line.
void VorneKuerzen(std::string& text, std::size_t grenze) {
    while (text.size() > grenze) {
        const auto lf = text.find('\n');
        if (lf == std::string::npos) {
            text.clear();
            return;
        }
        text.erase(0, lf + 1);
    }
}

std::string GeheimesMaskiert(const std::string& text) {
    return common::GeheimeFelderMaskiert(text);
}

void TProtokoll::GeheimnisMerken(const std::string& geheimnis) {
    // A secret of one or two characters would mask half the log; the field masks still hold it.
    if (geheimnis.size() < 3) return;
    for (const auto& g : FGeheimnisse)
        if (g == geheimnis) return;
    FGeheimnisse.push_back(geheimnis);
}

std::string TProtokoll::Maskiert(const std::string& text) const {
    std::string sicher = GeheimesMaskiert(text);
    // The search resumes behind the three asterisks, so even a secret made of asterisks cannot
    // loop forever.
    for (const auto& g : FGeheimnisse)
        for (auto p = sicher.find(g); p != std::string::npos; p = sicher.find(g, p + 3))
            sicher.replace(p, g.size(), "***");
    return sicher;
}

void TProtokoll::ProtokollZeile(int nummer, const std::string& text) {
    std::string schritt = "1";
    try {
        const std::string sicher = Maskiert(text);
        if (DateiZeile) DateiZeile("VP " + std::to_string(nummer) + " " + sicher);
        schritt += "2";
        const std::string eintrag = ProtokollEintrag(nummer, Uhr ? Uhr() : 0.0, sicher);
        ProtokollSpeicher += eintrag;
        ProtokollKurz += eintrag;
        schritt += "3";
        VorneKuerzen(ProtokollKurz, kProtokollKurzGrenze);
        schritt += "4";
        VorneKuerzen(ProtokollSpeicher, kProtokollSpeicherGrenze);
        schritt += "5";
    } catch (...) {
        if (Ausnahme) Ausnahme("vp " + std::to_string(nummer) + " st=" + schritt + " s=" + Maskiert(text));
    }
}

}  // namespace kvonline::shell
