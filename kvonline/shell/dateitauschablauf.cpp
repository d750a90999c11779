// The file exchange's steps in the client: the send queue and its question, the offers waiting
// for the user (button "?"), the downloads taken up again, the received files offered for opening
// (button "DAT"), and the lobby's rules that reach the exchange and the router.

#include <filesystem>

#include "common/meininifile.h"
#include "kvonline/shell/kvonlineform.h"
#include "kvonline/shell/meldungen.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace fs = std::filesystem;

namespace kvonline::shell {

platform::LPARAM TkvOnlineForm::P2PZaehlen(int i) {
    auto& z = P2PZaehler[i];
    z = z >= 2147483646 ? 0 : z + 1;
    return z;
}

void TkvOnlineForm::P2PSendeDieDatei(const std::string& empfaenger, const std::string& pfad) {
    try {
        if (!Dateitausch->Aktiv) {
            platform::messageBoxError(Titel(), MeldungsText(393));
            return;
        }
        // The state of a linked player, a C player and a player of the relay-server list is known
        // here; an offer to a player known only by a route goes out and that player's client decides.
        const int slot = Netz->SpielerNummerVon(empfaenger);
        const bool bekannt = (peer::TPeerNetz::IstGueltigeNummer(slot) && Netz->SlotVerbunden(slot)) ||
                             Netz->CRouten.GetCSpielerinNummer(empfaenger) >= 0 ||
                             Netz->VS.GetVSpielerNummer(empfaenger, true) >= 0;
        if (bekannt && DateiTauschAnbindung.P2PZustandVon(empfaenger) != 1) {
            platform::messageBoxError(Titel(), PlatzhalterFuellen(empfaenger + "&", MeldungsText(392)));
            return;
        }
        if (empfaenger.empty() || pfad.empty()) return;
        if (Werte->ReadBool("Einstellungen", "UnsichereDateien", true) && peer::IstUnsichereDatei(pfad)) {
            platform::messageBoxError(Titel(), MeldungsText(385));
            return;
        }
        const std::pair<std::string, std::string> e{empfaenger, pfad};
        if (std::find(P2PSendeListe.begin(), P2PSendeListe.end(), e) != P2PSendeListe.end()) return;
        // The MD5 sums are computed where they are needed (the file's code), not ahead.
        P2PSendeListe.push_back(e);
        ProtokollZeile(0, "P2P_SendeDieDatei n=" + empfaenger + " d=" + pfad);
        ProzedurPosten(63, P2PZaehlen(3));
    } catch (...) {
        ExceptionProtokollieren("P2P_SendeDieDatei n=" + empfaenger + " d=" + pfad);
    }
}

void TkvOnlineForm::P2PSendeDieDateiJetzt() {
    try {
        if (P2PSendeListe.empty()) return;
        const auto [empfaenger, pfad] = P2PSendeListe.front();
        P2PSendeListe.erase(P2PSendeListe.begin());
        if (!empfaenger.empty() && !pfad.empty()) Dateitausch->AngebotSenden(empfaenger, pfad, "");
        if (!P2PSendeListe.empty()) ProzedurPosten(63, P2PZaehlen(3));
    } catch (...) {
        ExceptionProtokollieren("P2P_SendeDieDateiJetzt");
    }
}

void TkvOnlineForm::P2PSendeMehrereDateien(const std::vector<std::string>& dateien,
                                           const std::string& empfaenger) {
    if (dateien.empty()) return;
    if (Werte->ReadBool("Einstellungen", "p2pSendeBest", false) &&
        !platform::messageBoxYesNo(
            Titel(),
            PlatzhalterFuellen(std::to_string(dateien.size()) + "&" + empfaenger, MeldungsText(425))))
        return;
    std::error_code ec;
    for (const auto& d : dateien)
        if (fs::is_regular_file(d, ec)) P2PSendeDieDatei(empfaenger, d);
}

void TkvOnlineForm::P2PSendeDateiFrageVormerken(bool bild, const std::string& empfaenger,
                                                const std::string& pfad) {
    if (P2PSendeFrage.Da) return;
    P2PSendeFrage = {true, bild, empfaenger, pfad};
    ProzedurPosten(69);
}

void TkvOnlineForm::P2PSendeDateiFrage() {
    const TSendeFrage f = P2PSendeFrage;
    P2PSendeFrage = {};
    if (!f.Da) return;
    try {
        std::string ext = fs::path(f.Pfad).extension().string();
        for (auto& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool pic =
            (ext == ".JPG" || ext == ".JPEG") && !Werte->ReadBool("Einstellungen", "p2pPics", false);
        if (!(pic && f.Bild) && Werte->ReadBool("Einstellungen", "p2pSendeBest", false)) {
            if (!platform::messageBoxYesNo(
                    Titel(), PlatzhalterFuellen(fs::path(f.Pfad).filename().string() + "&" + f.Empfaenger,
                                                MeldungsText(395))))
                return;
        }
        ProtokollZeile(0, "Sende Datei " + f.Pfad + " an " + f.Empfaenger);
        // A picture may go through the picture transfer instead: the community (kvonline/community,
        // SendeBildAn); until then it travels as a file.
        P2PSendeDieDatei(f.Empfaenger, f.Pfad);
    } catch (...) {
        ExceptionProtokollieren("p2pSendeDateiFrage");
    }
}

// To every linked player, every C player and every player of the relay-server list, each name once.
void TkvOnlineForm::P2PStatusSenden() {
    auto& netz = *Netz;
    if (!netz.EigeneNummerGueltig()) return;
    const std::string text = std::string("P2P&") + (Dateitausch->Aktiv ? "1" : "0");
    const std::string& ich = netz.Spielerinnen[static_cast<std::size_t>(netz.EigeneNummer)].Name;
    std::vector<std::string> an;
    const auto dazu = [&](const std::string& name) {
        if (!name.empty() && name != ich && std::find(an.begin(), an.end(), name) == an.end())
            an.push_back(name);
    };
    for (int s = 0; s < peer::kSlots; ++s)
        if (s != netz.EigeneNummer && netz.SlotVerbunden(s))
            dazu(netz.Spielerinnen[static_cast<std::size_t>(s)].Name);
    for (const auto& c : netz.CRouten.CSpielerinnen) dazu(c.Name);
    for (const auto& v : netz.VS.VSpielerinnen) dazu(v.Name);
    for (const auto& name : an) DateiTauschAnbindung.SendeDatenPaketAn(name, text);
}

void TkvOnlineForm::P2PDownloadenWennErlaubt() {
    if (Dateitausch->Aktiv && DateiTauschAnbindung.JetztErlaubt()) P2PDownloadAnstossen(true);
}

void TkvOnlineForm::P2PDownloadAnstossen(bool neuLaden) {
    ProzedurPosten(62, P2PZaehlen(2) * 2 + (neuLaden ? 1 : 0));
}

void TkvOnlineForm::P2PAngeboteAnzeigen() {
    ProzedurPosten(64);
}

void TkvOnlineForm::WDDButtonClick() {
    if (Dateitausch->DownloadDateiListe(false))
        ProzedurPosten(65);
    else
        P2PDownloadAnstossen(true);
    F.WDDKnopfZeigen(Dateitausch->DownloadDateiListe(true));
}

void TkvOnlineForm::DatKnopfSetzen(bool an) {
    F.DatKnopfZeigen(an && Dateitausch->DatKnopf && Dateitausch->ZumOeffnen() > 0);
}

void TkvOnlineForm::P2PFileOeffnenSpeichernFrage() {
    try {
        std::string sender, pfad;
        int rest = 0;
        if (Dateitausch->NaechsteZumOeffnen(sender, pfad, rest)) {
            // A received file of an unsafe type, or with an execute bit, is never opened from here.
            if (!peer::IstUnsichereDatei(pfad) &&
                platform::messageBoxYesNo(
                    Titel(),
                    PlatzhalterFuellen(sender + "&" + fs::path(pfad).filename().string(), MeldungsText(388))))
                ShellHOpenFile(pfad);
        }
        rest = Dateitausch->ZumOeffnen();
        ProtokollZeile(0, "DAT anzeigen? a=" + std::to_string(rest));
        DatKnopfSetzen(rest > 0);
    } catch (...) {
        ExceptionProtokollieren("p2p_FileOeffnenSpeichernFrage");
    }
}

void TkvOnlineForm::LobbyRegeln() {
    // The log-on renewal, the relay-server lists, the room's smallest number and the way back to
    // the start room are the lobby's (kvonline/lobby, AnpingenTimerTimer).
    if (ClientZustand() != TState::Online) return;
    RaumServer->RaumServerLogonPruefen();
    Rueckverbindung->VAdresseAnVServer();
    if (platform::tickCount64() - VerbindungsStartTick > 30000) {
        Portfreigabe->EventuellUPnPEinschalten(1);
        if (Dateitausch->DatenPruefen()) P2PDownloadenWennErlaubt();
    }
}

}  // namespace kvonline::shell
