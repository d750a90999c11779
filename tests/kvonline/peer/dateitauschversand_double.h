// The routed packets of a room of file-exchange objects, played by a queue: each word goes to the
// object of its receiver when that player is present, else it is lost.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/ansitext.h"
#include "kvonline/peer/dateitausch.h"

// Stands in for the network between file-exchange objects so that a test decides when packets
// move. Sending only appends to the room's shared queue, and nothing arrives until Zustellen hands
// the words to the receivers' WortVerarbeiten. Each player has its own double, whose public fields
// set its answers and record what it was asked, while the room holds who is registered and who is
// present. Names put in Da need an entry in Spieler first, because delivery calls through that
// pointer.
struct TTauschRaum;

class TDateiTauschVersandDouble final : public kvonline::peer::TDateiTauschVersand {
  public:
    TDateiTauschVersandDouble(TTauschRaum& raum, std::string name) : Raum(raum), Name(std::move(name)) {}
    bool SendeDatenPaketAn(const std::string& empfaenger, const std::string& text) override;
    bool IstDa(const std::string& name) override;
    std::vector<std::string> TauschPartner() override;
    bool JetztErlaubt() override { return Erlaubt; }
    bool DateiAnnehmen(const std::string& sender, const std::string& eintrag, const std::string&) override {
        Gefragt.push_back(sender + ": " + eintrag);
        return Annehmen;
    }

    // The offer is asked at once, as the button "?" would.
    void AngeboteAnzeigen() override;
    // A player with no stored state counts as 1; the count check keeps operator[] from inserting a
    // 0 for it.
    int P2PZustandVon(const std::string& name) override { return Zustand.count(name) ? Zustand[name] : 1; }
    void P2PZustandSetzen(const std::string& name, int zustand) override { Zustand[name] = zustand; }
    bool DateienVonAnnehmen(const std::string& persCode) override { return !Geblockt.count(persCode); }
    bool AdminGesperrt(const std::string& sender) override { return AdminSperre.count(sender) > 0; }
    void DatKnopfZeigen(bool an) override { DatKnopf = an; }
    void AblehnungZeigen(const std::string& sender, const std::string& wort) override {
        Ablehnungen.push_back(sender + ":" + wort);
    }

    // Held by reference, so the room must outlive the double.
    TTauschRaum& Raum;
    bool Annehmen = true, Erlaubt = true, DatKnopf = false;
    std::map<std::string, int> Zustand;
    std::set<std::string> Geblockt, AdminSperre;
    std::vector<std::string> Ablehnungen;
    std::vector<std::string> Gefragt;
    std::string Name;
};

struct TTauschRaum {
    std::map<std::string, kvonline::peer::TDateiTausch*> Spieler;
    std::set<std::string> Da;
    std::deque<std::tuple<std::string, std::string, std::string>> Warteschlange;  // from, to, text
    // Counted on delivery, so pieces lost because a player left are not included.
    std::map<std::string, int> GesendeteStuecke;                                  // per sender, "PCK"
    // Delivers the queued words, at most `hoechstens`; the number delivered.
    int Zustellen(int hoechstens = 1 << 30) {
        // Words that a receiver sends while handling one join the end of the queue and are
        // delivered in the same call, until the limit is reached.
        int n = 0;
        while (!Warteschlange.empty() && n < hoechstens) {
            auto [von, an, text] = Warteschlange.front();
            // The binding above copied the entry, so it stays valid after the pop.
            Warteschlange.pop_front();
            // Routed texts cross the wire in Windows-1252.
            text = common::AnsiZuUtf8(common::Utf8ZuAnsi(text));
            // A sender who has left loses its queued words too; lost words do not count towards
            // `hoechstens`.
            if (!Da.count(an) || !Da.count(von)) continue;
            const auto und = text.find('&');
            const std::string wort = text.substr(0, und);
            if (wort == "PCK") ++GesendeteStuecke[von];
            // Only the first '&' splits: "PCK&a&b" gives the word "PCK" and the rest "a&b", and a
            // text without '&' gives an empty rest.
            Spieler[an]->WortVerarbeiten(von, wort, und == std::string::npos ? "" : text.substr(und + 1));
            ++n;
        }
        return n;
    }
};

inline bool TDateiTauschVersandDouble::SendeDatenPaketAn(const std::string& empfaenger,
                                                         const std::string& text) {
    // True means queued, not delivered: the receiver can still leave before Zustellen runs.
    if (!Raum.Da.count(empfaenger)) return false;
    Raum.Warteschlange.emplace_back(Name, empfaenger, text);
    return true;
}
inline bool TDateiTauschVersandDouble::IstDa(const std::string& name) {
    return Raum.Da.count(name) > 0;
}
inline std::vector<std::string> TDateiTauschVersandDouble::TauschPartner() {
    std::vector<std::string> r;
    for (const auto& n : Raum.Da)
        if (n != Name) r.push_back(n);
    return r;
}
inline void TDateiTauschVersandDouble::AngeboteAnzeigen() {
    Raum.Spieler[Name]->DownloadDateiListe();
}
