/*
 * Decides what a press of Start does and what the name entry shows. A press runs from StartKlick
 * into NeuButton4, which settles the name, checks it against the table and the local password, and
 * then refuses or starts the game through TStartPanelUmgebung. Names and Spielmodus are changed in
 * place in the panel and the caller's TStartLage, and a later refusal does not roll them all back.
 * ZeigeNamenEingabe stands apart and only computes display flags from its arguments.
 */
#include "duzo/engine/startpanel.h"

#include <algorithm>

#include "common/ansitext.h"
#include "common/texte.h"
#include "duzo/engine/passwortdatei.h"
#include "duzo/engine/satzdatei.h"

namespace duzo {

namespace {}  // namespace

// The result of NeuButton4 isn't looked at, so the settings are loaded and the names sent after a
// refusal too. Both come after it because a networked start sets SpielerNamen[1] there. Seats A,
// B, C and D give GETFSR&A&B&C&D&.
void TStartPanel::StartKlick(TStartLage& lage) {
    umg_.SendeAnOnlineClient(250, "START", false);
    StartGedrueckt = true;
    umg_.InfoKanalSenden("START - Knopf gedrückt N=" + NamenText, 0);
    NeuButton4(lage);
    umg_.VerwerfenEinstellungenLaden(SpielerNamen[1]);
    std::string namen = "GETFSR&";
    for (int s = 1; s <= 4; ++s) namen += SpielerNamen[s] + "&";
    umg_.SendeAnOnlineClient(250, namen, false);
}

void TStartPanel::PasswortTaste(int taste, TStartLage& lage) {
    if (taste == 13) StartKlick(lage);
}

bool TStartPanel::NeuButton4(TStartLage& lage) {
    umg_.InfoKanalSenden("proc new_button4 BEGIN", 0);
    // The returns below go through ende, directly or by way of verweigert, so that the log closes
    // each BEGIN with an END.
    auto ende = [&](bool gestartet) {
        umg_.InfoKanalSenden("proc new_button4 END", 0);
        return gestartet;
    };
    auto verweigert = [&] {
        umg_.InfoKanalSenden("Starten = 0", 0);
        return ende(false);
    };
    const bool sitzGilt = lage.EigenerSitz >= 1 && lage.EigenerSitz <= 4;
    if (lage.OnlineVerbunden && lage.NetzTisch) NamenText = lage.OnlineName;
    // Stored before the trim and the checks, so a name that is then refused is written as well.
    umg_.EinstellungSchreiben("Vars", "Name", NamenText);
    if (!lage.NetzTisch) umg_.ExpressWeisAuffrischen();
    // Trimmed before the tests for empty text, so blanks alone count as no name and no password.
    NamenText = std::string(common::Getrimmt(NamenText));
    PasswortText = std::string(common::Getrimmt(PasswortText));
    // The files and the table link hold names in Windows-1252; anything else would become "?".
    if (!common::IstAnsiDarstellbar(NamenText)) {
        const std::string text = NameNichtDarstellbarMeldung();
        umg_.FehlerMeldung(text);
        umg_.InfoKanalSenden(text, 0);
        return verweigert();
    }

    if (lage.NetzTisch) {
        if (!lage.OnlineName.empty() && NamenText.empty()) {
            NamenText = lage.OnlineName;
            umg_.InfoKanalSenden(NamenText + " nicht leer => combobox1.text übernimmt den Wert", 0);
        }
        for (int s = 1; s <= 4; ++s) {
            // The own seat may already carry this name from an earlier press, so it is skipped. An
            // empty name is not compared, since it would match any unnamed seat.
            if (s == lage.EigenerSitz || lage.SitzNamen[s] != NamenText || NamenText.empty()) continue;
            const std::string text =
                "Eine andere Person am Tisch benutzt bereits den Namen " + NamenText + ".";
            umg_.FehlerMeldung(text);
            umg_.InfoKanalSenden(text, 0);
            std::string daten = "Daten: ";
            for (int n = 1; n <= 4; ++n) daten += std::to_string(n) + "=" + lage.SitzNamen[n] + " ";
            umg_.InfoKanalSenden(
                daten + "tcpNummer=" + std::to_string(lage.EigenerSitz) + " " + "combobox1.text=" + NamenText,
                0);
            return verweigert();
        }
    }
    if (NamenText.empty()) {
        if (lage.NetzTisch && sitzGilt) {
            // An empty box is filled from the own seat's name at the table. The virtual-server
            // mode decides which list is asked first; the other serves when that one is blank.
            const auto& erste = lage.VirtuellerServer ? lage.LinkNamen : lage.SitzNamen;
            const auto& zweite = lage.VirtuellerServer ? lage.SitzNamen : lage.LinkNamen;
            NamenText = std::string(common::Getrimmt(erste[lage.EigenerSitz]));
            if (NamenText.empty()) NamenText = std::string(common::Getrimmt(zweite[lage.EigenerSitz]));
            if (NamenText.empty()) {
                const std::string text =
                    "Sie müssen einen Namen eingeben, wenn Sie via Internet spielen wollen";
                umg_.FehlerMeldung(text);
                umg_.InfoKanalSenden(text, 0);
                return verweigert();
            }
        }
        if (lage.Modus == AlveraSchieber) {
            const std::string text = "Sie müssen bei den Schiebervarianten einen Namen eingeben.";
            umg_.FehlerMeldung(text);
            umg_.InfoKanalSenden(text, 0);
            return verweigert();
        }
    }
    // Only a local table outside mode 0 is checked here. No password means free play (2); a
    // correct or newly registered one means mode 1.
    if (!lage.NetzTisch && Spielmodus != 0) {
        if (PasswortText.empty()) {
            Spielmodus = 2;
        } else {
            switch (PasswortPruefen(lage.PwRes, NamenText, PasswortText)) {
                case TPasswortErgebnis::Richtig:
                    Spielmodus = 1;
                    break;
                case TPasswortErgebnis::Falsch:
                    umg_.FehlerMeldung("Falsches Passwort.");
                    return verweigert();
                case TPasswortErgebnis::Lesefehler:
                    umg_.FehlerMeldung("Die Spielerdatei pw.res kann nicht gelesen werden.");
                    return verweigert();
                case TPasswortErgebnis::Beschaedigt:
                    umg_.InfoKanalSenden("pwhash.res: Passwort von " + NamenText + " beschädigt", 0);
                    // The dialog opens only after a Yes, since || stops at the first true operand.
                    // A No or any result but 2000 refuses the start.
                    if (!umg_.FrageJaNein("Das gespeicherte Passwort von " + NamenText +
                                              " ist beschädigt und kann nicht geprüft werden.\nWollen Sie "
                                              "jetzt ein neues Passwort setzen?",
                                          "", false) ||
                        umg_.SpielerHinzufuegenDialog(NamenText, PasswortText) != 2000)
                        return verweigert();
                    Spielmodus = 1;
                    break;
                case TPasswortErgebnis::Unbekannt:
                    // A No doesn't refuse here: Spielmodus stays as it is and the start goes on.
                    // After a Yes, only the dialog result 2000 leads to mode 1.
                    if (umg_.FrageJaNein(
                            "Benutzername unbekannt.\nBevor Sie im Matchmodus spielen können, müssen "
                            "Sie sich\nanmelden.\nWollen Sie sich jetzt als neue Spielerin oder als "
                            "neuer\nSpieler anmelden?",
                            "", false)) {
                        if (umg_.SpielerHinzufuegenDialog(NamenText, PasswortText) != 2000)
                            return verweigert();
                        Spielmodus = 1;
                    }
                    break;
            }
        }
    }
    umg_.InfoKanalSenden("Starten = 1", 0);
    // Set again because the trim or the empty-name fallback may have changed it since the first
    // assignment.
    if (lage.OnlineVerbunden && lage.NetzTisch) NamenText = lage.OnlineName;
    // Asks before a rename at a networked table without the online client, unless the list already
    // holds the new name. A No puts the old name back and refuses, so the log can show Starten = 0
    // after Starten = 1.
    if (!lage.OnlineVerbunden && lage.NetzTisch && !lage.VorherigerTischName.empty() &&
        lage.VorherigerTischName != NamenText &&
        std::find(lage.NamenListe.begin(), lage.NamenListe.end(), NamenText) == lage.NamenListe.end()) {
        const std::string frage =
            "Soll der Name von " + lage.VorherigerTischName + " nach " + NamenText + " geändert werden?";
        if (!umg_.FrageJaNein(frage, "", true)) {
            umg_.InfoKanalSenden("Soll der Name von " + lage.VorherigerTischName + " nach " + NamenText +
                                     " geändert werden? mit NEIN beantwortet",
                                 0);
            NamenText = lage.VorherigerTischName;
            return verweigert();
        }
    }
    // LinkNamen and the message to the table take the full name, while SpielerNamen[1] and
    // SitzNamen take its KurzTextForm for 21 and 15.
    if (lage.NetzTisch && !NamenText.empty()) {
        SpielerNamen[1] = KurzTextForm(NamenText, 21);
        umg_.InfoKanalSenden("Didorozi Rava - Mein Name:" + NamenText, 0);
        if (sitzGilt) {
            lage.LinkNamen[lage.EigenerSitz] = NamenText;
            lage.SitzNamen[lage.EigenerSitz] = KurzTextForm(NamenText, 15);
            umg_.SendeSpielerName(lage.EigenerSitz, NamenText);
        }
    }
    umg_.InfoKanalSenden("HButton1Click", 0);
    // The password is needed no longer than the check.
    std::fill(PasswortText.begin(), PasswortText.end(), '\0');
    // The refusals have all returned by now, so they keep the typed password for another try,
    // while SpielStarten runs with the field already empty.
    PasswortText.clear();
    umg_.SpielStarten();
    return ende(true);
}

TNamenEingabeAnzeige ZeigeNamenEingabe(int grund, bool zeigen, const TNamenEingabeLage& lage,
                                       const std::string& namenText) {
    TNamenEingabeAnzeige a;
    a.NamenText = namenText;
    if (lage.Brettspiel) {
        a.Unveraendert = true;
        return a;
    }
    a.Info = "Zeige_NamenEingabe b=" + std::string(zeigen ? "1" : "0") + " Grund=" + std::to_string(grund);
    // Overrides the request after Info was built, so that text shows what was asked for, not what
    // came of it.
    if (!lage.OnlineVerbunden && lage.Spielmodus == 0) zeigen = false;
    if (lage.TurnierServer) a.NamenText = lage.TurnierServerName;
    a.LetztenNamenSpeichern = !zeigen;
    // For the tournament server both boxes stay at their hidden defaults, though Start can still
    // show. At a networked table without the online client, zeigen = true shows the name box but
    // not the password box.
    if (!lage.TurnierServer) {
        a.PasswortSichtbar = zeigen && !lage.NetzTisch && !lage.OnlineVerbunden && !lage.TurnierSpielStart;
        a.NameSichtbar = zeigen && !lage.OnlineVerbunden;
    }
    a.NameAlsSitz1 = zeigen;
    a.StartSichtbar = zeigen;
    a.FensterNachVorn = a.StartSichtbar;
    a.MeldungSchliessen = zeigen;
    a.Fokus = a.NameSichtbar;
    return a;
}

}  // namespace duzo
