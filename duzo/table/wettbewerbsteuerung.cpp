// The table window's side of the three-round competition: the welcome form, the starts of the
// rounds and the outcome after each competition match.
#include "common/geheimnis.h"
#include "duzo/table/tischfenster.h"
#include "duzo/table/wettbewerbform.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

constexpr const char* kAbschnitt = "Wettbewerb";

}  // namespace

// Starts the round whose zero-based index stands in Optionen.WettbewerbRunde. With the form the
// competition begins anew at 0 and old results are cleared; without it the index must have been
// set before, as WettbewerbRundeStarten does.
void TTischFenster::WettbewerbStarten(bool mitForm) {
    Wettbewerb.Produkt = Tisch.Programm().EditionsText(1);
    if (mitForm) {
        Optionen.WettbewerbRunde = 0;
        Wettbewerb.Neu();
        // The online password is kept sealed with this installation's key; an old plain value is
        // still read and sealed at the next save.
        const std::string schluessel = MalUmgebung.DatenVerzeichnis() + "wettbewerb.key";
        auto lesen = [this, schluessel](const std::string& k) {
            const std::string wert = Tisch.Programm().EinstellungLesen(kAbschnitt, k).value_or("");
            // Only "pw" passes through the sealing; address and name are stored as they are.
            return k == "pw" ? common::GeheimnisOeffnen(schluessel, wert) : wert;
        };
        auto schreiben = [this, schluessel](const std::string& k, const std::string& wert) {
            Tisch.Programm().EinstellungSchreiben(
                kAbschnitt, k, k == "pw" ? common::GeheimnisVersiegeln(schluessel, wert) : wert);
        };
        std::string adresse = Tisch.Programm().EinstellungLesen(kAbschnitt, "Postadresse").value_or("");
        if (adresse.empty()) adresse = Wettbewerb.Produkt + " Wettbewerb";
        // A '|' in the stored address stands for a line break.
        for (char& c : adresse)
            if (c == '|') c = '\n';
        TWettbewerbWillkommenForm form(Wettbewerb.Produkt, adresse, lesen, schreiben, this);
        // Leaving the form any other way starts nothing, but the earlier results are already
        // cleared.
        if (platform::execDialog(form) != TWettbewerbWillkommenForm::kSpielen) return;
    }
    static const TStartArt kRunden[] = {TStartArt::MisereEinzeln, TStartArt::Sticheln,
                                        TStartArt::Differenzler};
    const int runde = Optionen.WettbewerbRunde;
    if (runde < 0 || runde > 2) return;
    // From here on the option holds the number of the running round, 1 to 3, which
    // WettbewerbsRundeBeendet reads after the match. It is raised from index to number before the
    // start.
    Optionen.WettbewerbRunde = runde + 1;
    Start.Starten(kRunden[runde], TAusloeser::Wettbewerb);
    MenuSpiegeln();
}

void TTischFenster::WettbewerbRundeStarten(int runde) {
    // Round 1 is reached through the form, so just the indexes 1 and 2 are taken, for the second
    // and third round.
    if (runde != 1 && runde != 2) return;
    Optionen.WettbewerbRunde = runde;
    WettbewerbStarten(false);
}

// Stores the totals of a finished match, shows the outcome and requests the next round if the
// player qualified. Matches outside the competition return at once.
void TTischFenster::WettbewerbsRundeBeendet(const TWerte& summen) {
    if (!Optionen.WettbewerbAktiv) return;
    const int runde = Optionen.WettbewerbRunde;
    std::int32_t punkte[5] = {0, summen[1], summen[2], summen[3], summen[4]};
    Wettbewerb.ResultatSpeichern(runde, punkte);
    const TWettbewerbAusgang a = Wettbewerb.Meldung(runde);
    if (a.Text.empty()) return;
    // After a lost round, and also after the third, the competition ends; the flag is cleared
    // before the box is shown.
    if (!a.BleibtAktiv) Optionen.WettbewerbAktiv = 0;
    platform::messageBoxInformation(Wettbewerb.Produkt, a.Text);
    // Posted last, after the call that shows the outcome.
    if (a.NaechsteRunde > 0) Tisch.BefehlPosten(25, a.NaechsteRunde);
}

}  // namespace duzo::table
