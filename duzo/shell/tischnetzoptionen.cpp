// The organiser's further rules as a client receives them: kept in the table window's start
// options, which the client's start of the same variant reads in place of its own settings; the
// best-of stand of a Schieber match; a seat's abort of the game; and the organiser's Weis choice
// rules for the table.

#include <cctype>

#include "common/ansitext.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/tischnetz.h"
#include "duzo/table/spieloptionen.h"

namespace duzo::shell {

namespace {
bool Schalter(const std::string& wert, bool vorgabe) {
    if (wert.empty()) return vorgabe;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(wert[0])));
    if (c == '1' || c == 't' || c == 'j' || c == 'y') return true;
    if (c == '0' || c == 'f' || c == 'n') return false;
    return vorgabe;
}
}  // namespace

void TTischNetz::SchellenOption(bool verbot) {
    if (SpielOptionen) SpielOptionen->SchellenVerbotStich1 = verbot ? 1 : 0;
}
void TTischNetz::TurnierCoiffeurOptionen(bool allesEinfach, bool matchBonus, bool runden) {
    if (!SpielOptionen) return;
    SpielOptionen->TurCoiff1fachEmpfangen = allesEinfach;
    SpielOptionen->TurCoiffMatchBonusEmpfangen = matchBonus;
    SpielOptionen->TurCoiffRundenEmpfangen = runden;
}
void TTischNetz::CoiffZeitLimite(int sekunden) {
    F.Tisch.Schieber().CoiffeurZeitLimite = sekunden;
}
void TTischNetz::MoloWeisen(bool erlaubt) {
    if (SpielOptionen) SpielOptionen->MoloWeisenTisch = erlaubt ? 1 : 0;
}
void TTischNetz::DiffModus(int modus) {
    if (SpielOptionen) SpielOptionen->DiffModus = static_cast<byte>(modus);
}
void TTischNetz::RegelOptionen(bool guggiAusspiel, bool mitSticheln, bool sticheln0, bool stichelnX) {
    if (!SpielOptionen) return;
    SpielOptionen->GuggiAusspielRegel = guggiAusspiel;
    if (!mitSticheln) return;
    SpielOptionen->Sticheln0Regel = sticheln0;
    SpielOptionen->StichelnXRegel = stichelnX;
}
void TTischNetz::HandjassOptionen(bool immer, bool mussStich) {
    if (!SpielOptionen) return;
    SpielOptionen->HandjassImmerKopie = immer;
    SpielOptionen->HandjassMussStichKopie = mussStich;
}
void TTischNetz::SidiOptionen(bool schlussregel, bool bonusSchlussregel) {
    if (!SpielOptionen) return;
    SpielOptionen->UeberbietSchlussregel = schlussregel;
    SpielOptionen->BonusSchlussregel = bonusSchlussregel;
}
void TTischNetz::WeisRegeln(bool ab, bool aus) {
    if (!SpielOptionen) return;
    SpielOptionen->WeisenABWahlEmpfangen = ab;
    SpielOptionen->WeisenAUSWahlEmpfangen = aus;
}
void TTischNetz::BestOfStand(const network::TBestOfStand& stand) {
    TSchieber& sch = F.Tisch.Schieber();
    sch.BestOf = stand.SpieleProMatch;
    if (SpielOptionen) SpielOptionen->SchieberBestOfEmpfangen = stand.SpieleProMatch;
    // Positions 1 and 3 play as one team, 2 and 4 as the other.
    sch.BestOfSiege[1] = stand.Siege[1];
    sch.BestOfSiege[2] = stand.Siege[2];
    sch.NeuesBestOfMatch = stand.MatchZuEnde;
}
void TTischNetz::SpielAbgebrochen(const std::string& name) {
    TTisch& t = F.Tisch;
    // An open Sidi Barrani bidding ends with it.
    TSidiBarrani& sidi = t.Arten.Objekt<TSidiBarrani>(SidiBarrani);
    if (sidi.FensterOffen && sidi.Fenster) {
        sidi.FensterOffen = false;
        sidi.Fenster->Schliessen();
    }
    t.set_state(158, Spiel_beendet);
    t.Modus = KeinSpiel;
    t.SetzeStatusBox("Das Spiel wurde abgebrochen von " + name);
}

// ---- the seats' versions

std::string TTischNetz::EigeneProgrammVersion() {
    return F.ProgrammVersion;
}
// The organiser's log names the seats that play the game by their names at the table.
void TTischNetz::SitzNameGeaendert(int sitz, const std::string& name) {
    F.Ablaufcode.AblaufcodeZeileMerken("TCPNamen" + std::to_string(sitz) + "=" + common::AnsiZuUtf8(name));
}
void TTischNetz::NetzSpielAbbrechen(int grund) {
    N.InternetAbbruch(grund);
}
void TTischNetz::SitzeGeaendert() {
    if (!SitzDaten) return;
    SitzDaten->EigenerSitz = FTcp->EigenerSitz >= 1 && FTcp->EigenerSitz <= 4 ? FTcp->EigenerSitz : 1;
    for (int s = 1; s <= 4; ++s) {
        SitzDaten->Namen[s] = common::AnsiZuUtf8(FTcp->SitzNamen[s]);
        SitzDaten->Versionen[s] = FSitze->ProgrammVersion[s];
        SitzDaten->Verbunden[s] = s != FTcp->EigenerSitz && FTcp->IstAndererSitzVerbunden(s);
    }
}
std::string TTischNetz::AndereAutoSpielVersionen() {
    std::string text;
    for (int s = 1; s <= 4; ++s) {
        if (s == FTcp->EigenerSitz || !FTcp->IstAndererSitzVerbunden(s)) continue;
        const std::string& v = FSitze->AutoSpielVersion[s];
        if (v != network::kAutoSpielVersion)
            text += common::AnsiZuUtf8(FTcp->SitzNamen[s]) + " Version " + v + " ";
    }
    return text;
}

void TTischNetz::WeisRegelnAbgleichen() {
    if (!FTcp->IstServer() || !SpielOptionen) return;
    // A program at the table too old for the choice rules: the express Weis as before for all.
    const std::string alt = SitzDaten ? table::ZuAlteVersionenText(*SitzDaten, 2700) : std::string();
    if (!alt.empty())
        InfoKanalSenden(
            "Weisen: " + alt +
                " verwenden ältere Versionen - es wird nach bisherigen Expressweisregeln gespielt.",
            0);
    const bool ab = alt.empty() && Schalter(Einstellung("Allgemein", "KartenWahlWeis2", "1"), true);
    const bool aus =
        alt.empty() && !ab && Schalter(Einstellung("Allgemein", "KartenAuswahlWeis", "0"), false);
    SpielOptionen->WeisenABWahl = SpielOptionen->WeisenABWahlEmpfangen = ab;
    SpielOptionen->WeisenAUSWahl = SpielOptionen->WeisenAUSWahlEmpfangen = aus;
    InfoKanalSenden(std::string("Server setzt ExpressWeis = ") + (ab ? "1" : "0") + " " + (aus ? "1" : "0"),
                    0);
    FOptionen->SendeOption(network::MeldungWort,
                           std::string("KWW") + (ab ? "1" : "0") + "&" + (aus ? "1" : "0"));
}

}  // namespace duzo::shell
