// The file exchange's link to the room: who is there, and the routed packets its words travel in.

#include "common/meininifile.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/messagebox.h"

namespace kvonline::shell {

// On the direct link when there is one, else through relays; a chunk ("PCK") goes once only, the
// other words also over a second route.
bool TDateiTauschAnbindung::SendeDatenPaketAn(const std::string& empfaenger, const std::string& text) {
    auto& netz = *Form.Netz;
    if (!netz.EigeneNummerGueltig() || empfaenger.empty()) return false;
    const std::string& ich = netz.Spielerinnen[static_cast<std::size_t>(netz.EigeneNummer)].Name;
    netz.Routen.SendeDatenPaketAn(ich, empfaenger, text, true, text.rfind("PCK", 0) == 0);
    return true;
}

// Linked directly, known in the C-player table or in the relay-server list, or reached through a
// relay the route table knows (a packet of that player came that way).
bool TDateiTauschAnbindung::IstDa(const std::string& name) {
    if (name.empty() || !Form.Netz->EigeneNummerGueltig()) return false;
    const int slot = Form.Netz->SpielerNummerVon(name);
    if (peer::TPeerNetz::IstGueltigeNummer(slot) && Form.Netz->SlotVerbunden(slot)) return true;
    if (Form.Netz->CRouten.GetCSpielerinNummer(name) >= 0) return true;
    if (Form.Netz->VS.GetVSpielerNummer(name, true) >= 0) return true;
    return Form.Netz->Routen.GetRoute(-1, name) >= 0;
}

std::vector<std::string> TDateiTauschAnbindung::TauschPartner() {
    std::vector<std::string> r;
    for (int s = 0; s < peer::kSlots; ++s) {
        const auto& sp = Form.Netz->Spielerinnen[static_cast<std::size_t>(s)];
        if (Form.Netz->SlotVerbunden(s) && sp.P2PZustand == 1) r.push_back(sp.Name);
    }
    return r;
}

bool TDateiTauschAnbindung::JetztErlaubt() {
    const auto& netz = *Form.Netz;
    if (!peer::TPeerNetz::IstGueltigeNummer(netz.EigeneNummer)) return false;
    const auto& ich = netz.Spielerinnen[static_cast<std::size_t>(netz.EigeneNummer)];
    return ich.Status == peer::TStatus::Warten || ich.MittelPing <= 500;
}

bool TDateiTauschAnbindung::DateiAnnehmen(const std::string& sender, const std::string& eintrag,
                                          const std::string& info) {
    return platform::messageBoxYesNo(
        Form.Edition.Produktname,
        PlatzhalterFuellen(sender + "&" + eintrag + "&" + info, Form.MeldungsText(383)));
}

void TDateiTauschAnbindung::AngeboteAnzeigen() {
    Form.P2PAngeboteAnzeigen();
}

// The state in the player's slot, else in its C-player entry, else in its relay-server entry (2
// until the player announces it). A player known only by a route counts as on: its client decides
// about an offer itself.
int TDateiTauschAnbindung::P2PZustandVon(const std::string& name) {
    auto& netz = *Form.Netz;
    for (int s = 0; s < peer::kSlots; ++s)
        if (netz.SlotVerbunden(s) && netz.Spielerinnen[static_cast<std::size_t>(s)].Name == name)
            return netz.Spielerinnen[static_cast<std::size_t>(s)].P2PZustand;
    const int c = netz.CRouten.GetCSpielerinNummer(name);
    if (c >= 0) return netz.CRouten.CSpielerinnen[static_cast<std::size_t>(c)].P2PZustand;
    const int v = netz.VS.GetVSpielerNummer(name, true);
    if (v >= 0) return netz.VS.VSpielerinnen[static_cast<std::size_t>(v)].P2PZustand;
    return IstDa(name) ? 1 : 2;
}

// In every linked slot of that name, its C-player entries and its relay-server entries.
void TDateiTauschAnbindung::P2PZustandSetzen(const std::string& name, int zustand) {
    auto& netz = *Form.Netz;
    for (int s = 0; s < peer::kSlots; ++s)
        if (netz.SlotVerbunden(s) && netz.Spielerinnen[static_cast<std::size_t>(s)].Name == name)
            netz.Spielerinnen[static_cast<std::size_t>(s)].P2PZustand = zustand;
    if (name.empty()) return;
    for (auto& c : netz.CRouten.CSpielerinnen)
        if (c.Name == name) c.P2PZustand = zustand;
    for (auto& v : netz.VS.VSpielerinnen)
        if (v.Name == name) v.P2PZustand = zustand;
}

// The player's option "D" in spieler.txt (its section is the personal code); the window that sets
// it is the community's (kvonline/community).
bool TDateiTauschAnbindung::DateienVonAnnehmen(const std::string& persCode) {
    const bool vorgabe = Form.Werte->ReadBool("Einstellungen", "DateienEmpfOK", true);
    if (persCode.find_first_of("[]\r\n=") != std::string::npos) return vorgabe;
    return common::TMeinIniFile(Form.DatenOrdner() + "spieler.txt").ReadBool(persCode, "D", vorgabe);
}

bool TDateiTauschAnbindung::AdminGesperrt(const std::string&) {
    return false;  // administrators' blocks between players: the community (kvonline/community)
}

void TDateiTauschAnbindung::DatKnopfZeigen(bool an) {
    Form.DatKnopfSetzen(an);
}

// The refusal as the sender's line in the room chat: the community (kvonline/community,
// ChatMeldungIn); until then it is traced.
void TDateiTauschAnbindung::AblehnungZeigen(const std::string& sender, const std::string& wort) {
    Form.ProtokollZeile(0, sender + ": " + Form.MeldungsText(wort == "KUD" ? 386 : 384));
}

}  // namespace kvonline::shell
