// The file exchange's link to the room: who is there, and the routed packets its words travel in.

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

bool TDateiTauschAnbindung::IstDa(const std::string& name) {
    // The C-player table and the relay-server lists are the routed mesh's (kvonline/peer).
    const int slot = Form.Netz->SpielerNummerVon(name);
    return peer::TPeerNetz::IstGueltigeNummer(slot) && Form.Netz->SlotVerbunden(slot);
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

}  // namespace kvonline::shell
