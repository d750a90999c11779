/*
 * Turns the menu tree and the start table into the list of card games a player can pick, and turns
 * stored settings into usable numbers. StartPanelSpiele first collects cleaned captions for the
 * whole tree, then walks the game entries in order and looks those captions up.
 * StartPanelSpielIndex searches the finished list, while StartPanelZahlen and StartPanelZahlWert
 * supply the options of one game. No state is kept between calls.
 */
#include "duzo/table/startpanelwahl.h"

#include <algorithm>
#include <cctype>

#include "duzo/table/menues.h"

namespace duzo::table {

namespace {

// Ampersands go first, so the placeholder is found even when one splits it. Only the first
// placeholder is replaced; trailing dots and spaces are then cut, so "&Sticheln..." becomes
// "Sticheln".
std::string Bereinigt(std::string caption, const std::string& produkt) {
    std::erase(caption, '&');
    if (const auto p = caption.find("XYX"); p != std::string::npos) caption.replace(p, 3, produkt);
    while (caption.starts_with(".")) caption.erase(0, 1);
    while (caption.ends_with(".") || caption.ends_with(" ")) caption.pop_back();
    return caption;
}

bool IstBrettspiel(TStartArt art) {
    return art == TStartArt::Halma || art == TStartArt::FuenfGewinnt || art == TStartArt::Muehle;
}

}  // namespace

std::vector<TPanelSpiel> StartPanelSpiele(const std::string& produkt,
                                          const std::array<std::string, 3>& persNamen) {
    // Captions by entry, a sub-entry prefixed with its parent's.
    std::vector<std::pair<std::string, std::string>> texte;
    // Holds the caption of the latest level 1 entry, so the tree must list a parent before its
    // sub-entries.
    std::string eltern;
    for (const TMenuPunkt& p : MenuBaum()) {
        if (p.Ebene == 1) eltern = Bereinigt(p.Caption, produkt);
        const std::string text = Bereinigt(p.Caption, produkt);
        texte.emplace_back(p.Name, p.Ebene == 2 ? eltern + " " + text : text);
    }
    auto textVon = [&](const std::string& menu) {
        const auto it =
            std::find_if(texte.begin(), texte.end(), [&](const auto& t) { return t.first == menu; });
        return it == texte.end() ? menu : it->second;
    };
    // The Duzo menu's order: an entry with sub-entries stands for them in their order.
    std::vector<TPanelSpiel> spiele;
    // Adds each kind once, the first entry winning, and drops the board games.
    auto hinzu = [&](const TStartEintrag& e) {
        if (IstBrettspiel(e.Art)) return;
        for (const auto& s : spiele)
            if (s.Art == e.Art) return;
        spiele.push_back({e.Art, e.Menu, textVon(e.Menu)});
    };
    const auto& baum = MenuBaum();
    for (const std::string& eintrag : SpielEintraege()) {
        bool gefunden = false;
        for (const auto& e : StartTabelle())
            if (eintrag == e.Menu) {
                hinzu(e);
                gefunden = true;
            }
        if (gefunden) continue;
        const auto it =
            std::find_if(baum.begin(), baum.end(), [&](const TMenuPunkt& p) { return eintrag == p.Name; });
        // An unknown name leaves the iterator at the end and adds nothing; otherwise the run of
        // level 2 entries ends at the next entry of another level.
        for (auto u = it == baum.end() ? it : it + 1; u != baum.end() && u->Ebene == 2; ++u) {
            for (const auto& e : StartTabelle())
                if (std::string(u->Name) == e.Menu) hinzu(e);
            // The personal Schieber: a Schieber under the definition's rules, each its own entry.
            const std::string name = u->Name;
            if (name == "A1" || name == "B1" || name == "C1") {
                const std::string& pers = persNamen[static_cast<std::size_t>(name[0] - 'A')];
                // Pushed directly, because hinzu would refuse a second entry of the same kind.
                spiele.push_back({TStartArt::AlveraSchieber, name, pers.empty() ? textVon(name) : pers});
            }
        }
    }
    return spiele;
}

std::optional<std::size_t> StartPanelSpielIndex(const std::vector<TPanelSpiel>& spiele,
                                                const std::string& menu) {
    for (std::size_t i = 0; i < spiele.size(); ++i)
        if (spiele[i].Menu == menu) return i;
    return std::nullopt;
}

std::vector<TPanelZahl> StartPanelZahlen(TStartArt art) {
    switch (art) {
        case TStartArt::Sticheln:
            return {{"Einstellungen", "Stiche Sieg mit", "Punkte zum Sieg", 1, 500, 50}};
        case TStartArt::Plusminus:
            return {{"Einstellungen", "Plusminus Sieg mit", "Siege zum Sieg", 1, 50, 7}};
        default:
            return {};
    }
}

// At most nine digits are accepted, so std::stoi cannot overflow. For the range 1 to 500 with
// default 50, "750" gives 500, "0" gives 1 and "-5" gives 50.
int StartPanelZahlWert(const TPanelZahl& z, const std::optional<std::string>& gespeichert) {
    if (!gespeichert || gespeichert->empty() || gespeichert->size() > 9 ||
        !std::all_of(gespeichert->begin(), gespeichert->end(),
                     [](unsigned char c) { return std::isdigit(c); }))
        return z.Vorgabe;
    return std::clamp(std::stoi(*gespeichert), z.Min, z.Max);
}

}  // namespace duzo::table
