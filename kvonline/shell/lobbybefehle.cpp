// The lobby's small handlers of the main window: items of the menus "Info", "Hilfe" and "Spiel", a
// few buttons and links, and the operators' hidden test buttons. Each does one thing and hands the
// work to its owner; a window of a later part of the client is named where it would open.

#include <filesystem>
#include <fstream>

#include "common/ansitext.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/messagebox.h"

namespace fs = std::filesystem;

namespace kvonline::shell {

TInfoMenu TkvOnlineForm::InfoMenuSichtbarkeit() {
    TInfoMenu m;
    std::error_code ec;
    const std::string d = DatenOrdner();
    const bool schutz = Werte->ReadBool("Einstellungen", "AbbruchSchutz", true);
    m.Liste = FClientZustand == TState::Online;
    m.Qualitaet = schutz && fs::exists(d + "tempFiles/spieleri.txt", ec);
    m.WerWieOft = schutz && fs::exists(d + "tempFiles/spielerf.txt", ec);
    m.Bilder = OrdnerHatDateien(d + "Daten/Bilder", false);
    m.Tischchats = OrdnerHatDateien(d + "tempFiles/Chats", false);
    m.Meldungen = OrdnerHatDateien(d + "Daten/Meldungen/alle", false);
    m.Dateien = OrdnerHatDateien(Dateitausch->Ordner(), false);
    m.Loeschen = m.Bilder || m.Tischchats || m.Meldungen || m.Dateien;
    return m;
}

void TkvOnlineForm::anmelden1Click() {
    ProtokollZeile(0, "Menu Namen anmelden");
    if (Werte->ReadString("N1SC", "S", "") == "1") {
        Netz->SetzeRuheMin(120, "Konf-30-NameAnmelden", true);
        ProtokollZeile(0, "Konflikt Problem");
        Melde(357, true);
        return;
    }
    ProtokollZeile(0, "Anmelden von Namen ist OK");
    // The form "Name anmelden" is the community's (kvonline/community, Tnameanmeldenform).
}

void TkvOnlineForm::Nameabmelden1Click() {
    // The form "Name abmelden" is the community's (kvonline/community, TNameAbmeldenForm); the table
    // view is drawn anew after it (kvonline/lobby tables, SpielfeldAnzeigen).
}

void TkvOnlineForm::PasswortVergessenClick() {
    // The form "Passworte vergessen" is the community's (kvonline/community, Tpasswortevergessen).
}

void TkvOnlineForm::Revo1Anmeldung1Click() {
    const std::vector<std::string> club = Werte->ReadSection("Revo1");
    if (!club.empty()) {
        platform::messageBoxInformation(Titel(), MeldungsText(268) + club.front() + ".");
        return;
    }
    // The form "Anmeldung "Revo 1"" is the community's (kvonline/community, TRevo1Form).
}

void TkvOnlineForm::Ordnerffnen1Click() {
    ShellHOpenURL(DatenOrdner() + "Daten/Bilder/");
}

void TkvOnlineForm::Anzeigen2Click() {
    // The current picture is the community's (kvonline/community, ZeigeAktuellesBild).
}

void TkvOnlineForm::AlleBilderlschen1Click() {
    if (platform::messageBoxYesNo(Titel(), MeldungsText(250), false)) BilderLoeschen();
}

void TkvOnlineForm::MeldungenAnzeigenClick() {
    // The message window is the community's (kvonline/community, MeldungsfensterOeffnen).
}

void TkvOnlineForm::Dialoge1Click() {
    ShellHOpenURL(DatenOrdner() + "Daten/Meldungen/alle/");
}

void TkvOnlineForm::Allelschen1Click() {
    if (platform::messageBoxYesNo(Titel(), MeldungsText(251), false)) MeldungenLoeschen();
}

void TkvOnlineForm::Anzeigen3Click() {
    ShellHOpenURL(DatenOrdner() + "tempFiles/Chats/");
}

void TkvOnlineForm::Lschen1Click() {
    if (platform::messageBoxYesNo(Titel(), MeldungsText(249), false)) ChatDateienLoeschen();
}

void TkvOnlineForm::DateienOrdnerOeffnen() {
    ShellHOpenURL(Dateitausch->Ordner());
}

void TkvOnlineForm::Jassrumeanzeigen1Click() {
    if (FClientZustand != TState::Online || !Netz->EigeneNummerGueltig() ||
        Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Status != peer::TStatus::Warten) {
        Melde(262, false);
        return;
    }
    // The window "Jassräume" is the community's (kvonline/community, Tjassraumform).
}

void TkvOnlineForm::Werwarzuletztonline1Click() {
    // The window "Spielerinnen und Spieler" is the community's (kvonline/community, TspielerlisteForm).
}

void TkvOnlineForm::Konflikteabbauen1Click() {
    ProzedurPosten(51);
}

void TkvOnlineForm::mitEinsatz1Click() {
    // The stake dialog "Mein Einsatz" is the tables' (kvonline/lobby tables, EinsatzDialog).
}

void TkvOnlineForm::GerechterSchieber1Click() {
    StarteDasSpiel(45, false);
}

void TkvOnlineForm::AdminServerADMIN1Click() {
    // The window "Admin Server" is the community's (kvonline/community, TAdminServer).
}

void TkvOnlineForm::BMode1Click() {
    BModus = !BModus;
    // The B-mode's own start is the tables' (kvonline/lobby tables, AutoJoin).
    formtitel();
    const std::string an = BModus ? "1" : "0";
    SendeAnDuzo(249, "BMODE&" + an);
    RaumAnbindung.ChatMeldungIn("Info", "B0Mode " + an);
}

void TkvOnlineForm::MyDrive1Click() {
    const std::string ordner = Dateitausch->Ordner();
    std::error_code ec;
    fs::create_directories(ordner, ec);
    std::ofstream(ordner + "liesmich.txt", std::ios::binary) << common::Utf8ZuAnsi(MeldungsText(401));
    ShellHOpenURL(ordner);
}

void TkvOnlineForm::Abmelden1Click() {
    ProtokollZeile(0, "Menu Abmelden Click");
    if (FClientZustand == TState::Online && !ProgrammWirdBeendet && Netz->EigeneNummerGueltig() &&
        Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Status ==
            peer::TStatus::SpielLaeuft &&
        DuzoSpielLaeuft) {
        ProtokollZeile(0, "Spiel läuft noch - zuerst Spieltisch verlassen - und dann erneut abmelden.");
        ProtokollZeile(0, "Spiel läuft noch => Abmeldung ignorieren.");
        return;
    }
    ProzedurPosten(1);
}

void TkvOnlineForm::anzeigenlabelClick() {
    // Showing or hiding the own name is the community's (kvonline/community, NameUeberMenuEinAusblenden).
}

void TkvOnlineForm::TestKnopfClick(int nummer) {
    switch (nummer) {
        case 9:
            RaumServer->RaumServerLogon();
            break;
        case 11:
            RaumServer->InfoVerbindungOeffnen("127.0.0.1", 7001, "updateliste");
            break;
        case 13:
            RaumServer->RaumDatenAnfordern();
            break;
        case 12:  // the room change to "testraum" (kvonline/lobby rooms, RaumWechselTimer)
            break;
        case 14:  // the update search between clients, forced (kvonline/lobby updates, UpdateSuchen)
        case 15:  // the same without force
            break;
        case 16:  // the file-reading test (kvonline/lobby tables)
            break;
        case 18:
            LadeRanglistenVonSpielern(false);
            break;
        default:  // 36: nothing
            break;
    }
}

}  // namespace kvonline::shell
