// The lobby's and the community's side of the peers' table and chat commands, played by a
// recorder: every call is written as one line "Name(arguments)", and the answers are fields the
// test sets.
#pragma once

#include <string>
#include <vector>

#include "kvonline/peer/raumdienste.h"

// Commands append a line to Aufrufe and return at once, while queries such as MindestBuild or
// HatAdminFlagge answer from the public fields and leave no line. PlatzNehmen and
// BitteEinCUmVerbindung do both. A test sets the fields before it triggers the peer code, then
// compares Aufrufe and Stati.
class TRaumDiensteDouble final : public kvonline::peer::TRaumDienste {
  public:
    // Goes to Stati, not Aufrufe, so Anzahl does not count it. The status is written as its enum
    // number: slot 3, status value 2 and reason 0 give "3:2:0".
    void StatusGesetzt(int slot, kvonline::peer::TStatus status, int grund) override {
        Stati.push_back(std::to_string(slot) + ":" + std::to_string(static_cast<int>(status)) + ":" +
                        std::to_string(grund));
    }
    void SetzeSpielLaeuft(const std::string& spiel) override { Merken("SetzeSpielLaeuft(" + spiel + ")"); }
    void OffenesSpielVerlassen() override { Merken("OffenesSpielVerlassen()"); }
    // The request is recorded even when Platz is false, so a refused seat can still be checked.
    bool PlatzNehmen(const std::string& spiel) override {
        Merken("PlatzNehmen(" + spiel + ")");
        return Platz;
    }
    void TischIstVoll(const std::string& spiel) override { Merken("TischIstVoll(" + spiel + ")"); }
    void SpielBeitreten(const std::string& spiel) override { Merken("SpielBeitreten(" + spiel + ")"); }
    // The arguments are joined by a bare comma without escaping: ("a,b", "c") and ("a", "b,c")
    // give the same line.
    void TischChatWeiterleiten(const std::string& s, const std::string& t) override {
        Merken("TischChatWeiterleiten(" + s + "," + t + ")");
    }
    void JoinClickZuruecksetzen() override { Merken("JoinClickZuruecksetzen()"); }
    int MindestBuild() override { return Mindest; }
    int TestSpielTyp() override { return TestTyp; }
    // The variant number is ignored. An empty VarianteUnbekannt means known and leaves text
    // untouched; otherwise text is overwritten with it and the answer is false.
    bool KenntVariante(int, std::string& text) override {
        if (!VarianteUnbekannt.empty()) text = VarianteUnbekannt;
        return VarianteUnbekannt.empty();
    }
    // empfohlen is written whatever the answer. With Empfohlen = 3000, build 2999 is too old,
    // while 3000 and 0 are not; the default 0 makes no build too old.
    bool VersionZuAlt(int build, int& empfohlen) override {
        empfohlen = Empfohlen;
        return build > 0 && build < Empfohlen;
    }
    std::string CSpielNummer() override { return CSpiel; }
    std::vector<std::string> CSpielerNamen() override { return CNamen; }
    bool HatAdminFlagge() override { return Admin; }
    // The recorded word is "Chat", not the method's name, so expected lines must use the short
    // form; several methods below shorten theirs too.
    void ChatMeldungIn(const std::string& s, const std::string& t) override {
        Merken("Chat(" + s + "," + t + ")");
    }
    void LocalChatMeldungIn(const std::string& s, const std::string& t) override {
        Merken("Tischchat(" + s + "," + t + ")");
    }
    bool RaumChatLesen(const std::string& name) override { return name != Ungelesen; }
    void MeldungKommtRein(const std::string& s, const std::string& t) override {
        Merken("Meldung(" + s + "," + t + ")");
    }
    bool IstAdminGesperrt(const std::string& name) override { return name == Gesperrt; }
    bool MeldungenVonVersteckten() override { return VonVersteckten; }
    void SpieleDenSound(const std::string& s, int e, int m) override {
        Merken("Sound(" + s + "," + std::to_string(e) + "," + std::to_string(m) + ")");
    }
    void BildSenden(const std::string& name) override { Merken("BildSenden(" + name + ")"); }
    void BildAngekommen(const std::string& t) override { Merken("BildAngekommen(" + t + ")"); }
    void ZeigeBild(const std::string& n, const std::string& d) override {
        Merken("ZeigeBild(" + n + "," + d + ")");
    }
    void Verbannen(const std::string& v, const std::string& a, const std::string& q) override {
        Merken("Verbannen(" + v + "," + a + "," + q + ")");
    }
    // Open or closed is derived from Partner alone, so a test can start with an open chat by
    // filling it and close it by clearing it.
    bool PrivatChatOffen() override { return !Partner.empty(); }
    // A second call replaces the partner without any line about the first chat.
    void PrivatChatOeffnen(const std::string& p) override {
        Partner = p;
        Merken("PrivatChatOeffnen(" + p + ")");
    }
    std::string PrivatChatPartner() override { return Partner; }
    void PrivatChatTextAnzeigen(const std::string& t) override { Merken("PrivatAnzeigen(" + t + ")"); }
    void PrivatChatTextKommtRein(const std::string& n, const std::string& t) override {
        Merken("PrivatText(" + n + "," + t + ")");
    }

    void RaumInfoUebernehmen(const std::string& v, const std::string& d) override {
        Merken("RaumInfo(" + v + "," + d + ")");
    }
    void InfoLinkGeoeffnet(int s) override { Merken("InfoLink(" + std::to_string(s) + ")"); }
    void InfoDatenEmpfangen(int s, const std::string& b) override {
        Merken("InfoDaten(" + std::to_string(s) + "," + b + ")");
    }
    void IPListenPosterAngekuendigt(const std::string& n, const std::string& p) override {
        Merken("IPListenPoster(" + n + "," + p + ")");
    }
    // Recorded without parentheses, as is SiehtAnzahlLeuteAbfragen; a search for
    // "IPListeGepostet()" finds nothing.
    void IPListeGepostet() override { Merken("IPListeGepostet"); }
    void PingAngekommen(int s) override { Merken("PingAngekommen(" + std::to_string(s) + ")"); }
    void SendeSpeicherUndPing(int s) override { Merken("SpeicherUndPing(" + std::to_string(s) + ")"); }
    void SiehtAnzahlLeuteAbfragen() override { Merken("SiehtAnzahlLeute"); }
    void RueckverbindungAnfordern(int s) override { Merken("Rueckverbindung(" + std::to_string(s) + ")"); }
    bool BitteEinCUmVerbindung(const std::string& a) override {
        Merken("BitteEinC(" + a + ")");
        return WeitergebenC;
    }
    void ServerTest(const std::string& d) override { Merken("ServerTest(" + d + ")"); }
    bool WeitergebenC = false;

    void Merken(const std::string& z) { Aufrufe.push_back(z); }
    // Counts whole lines that are equal, not prefixes: "BildSenden(" does not match
    // "BildSenden(Eva)".
    int Anzahl(const std::string& z) const {
        int n = 0;
        for (const auto& a : Aufrufe) n += a == z;
        return n;
    }

    // Both lists keep call order and grow until the test clears them; the order between a status
    // and a call is not kept.
    std::vector<std::string> Aufrufe, Stati;
    bool Platz = true, Admin = false, VonVersteckten = true;
    int Mindest = 0, TestTyp = 0, Empfohlen = 0;
    std::string VarianteUnbekannt, Ungelesen, Gesperrt, Partner, CSpiel;
    std::vector<std::string> CNamen;
};
