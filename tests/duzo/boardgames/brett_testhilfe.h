/*
 * Lets board game code run without a network, windows or a settings file. Calls from the game end
 * in public fields, and its questions are answered from public fields, so a test sets up the
 * situation beforehand and inspects the records afterwards. Nothing is delivered by itself: a sent
 * text stays in Gesendet until the test passes it to another table and clears the list.
 */
#pragma once
// Test doubles of the board games' two roles: a program at a table of recorded seats whose sent
// texts are kept (and can be handed to other doubles), and a window that counts its drawings.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "duzo/boardgames/brettumgebung.h"

namespace duzo::boardgames::test {

struct TUmgebungDouble final : TBrettUmgebung {
    bool Netz = false, Server = false;
    int Sitz = 1;
    std::vector<int> Positionen{1, 2};  // connected positions; the seat of a position is its number
    std::vector<std::pair<int, std::string>> Gesendet;
    // Hinweise mixes questions, notices and error messages in the order of the calls; Fehlerlog
    // holds only what went through FehlerLoggen.
    std::vector<std::string> Hinweise, Fehlerlog, Info;
    // The reply to every Frage, given at once; set it to false before the call to play a refusal.
    bool Antwort = true;
    // Keyed by both names joined with '/', and kept as text: a 7 written as a number is stored as
    // "7" and can be read back through either getter.
    std::map<std::string, std::string> Einstellungen;
    bool TischSichtbar = true;
    int Beendet = 0;
    // Stands still until the test changes it, so whatever the game derives from the time can be
    // repeated.
    unsigned Zeit = 12345;
    std::map<int, std::string> Versionen;  // by seat; a seat not named reports this build's

    bool IstNetzSpiel() override { return Netz; }
    bool IstServer() override { return Server; }
    int EigenerSitz() override { return Sitz; }
    bool IstPositionVerbunden(int p) override {
        for (int q : Positionen)
            if (q == p) return true;
        return false;
    }
    int SitzAnPosition(int p) override { return p; }
    std::string SitzName(int s) override { return "Spieler" + std::to_string(s); }
    std::string SitzVersion(int s) override {
        // Looked up with find, because operator[] would insert an empty version for a seat that
        // was not named.
        const auto it = Versionen.find(s);
        return it == Versionen.end() ? "1.0.0.3000" : it->second;
    }
    void Senden(int code, const std::string& text) override { Gesendet.emplace_back(code, text); }
    bool Frage(const std::string& t) override {
        Hinweise.push_back(t);
        return Antwort;
    }
    void Hinweis(const std::string& t) override { Hinweise.push_back(t); }
    void Fehler(const std::string& t) override { Hinweise.push_back(t); }
    int EinstellungZahl(const std::string& a, const std::string& s, int v) override {
        auto it = Einstellungen.find(a + "/" + s);
        // The default counts only for a missing entry; a stored text that does not begin with a
        // number makes std::stoi throw.
        return it == Einstellungen.end() ? v : std::stoi(it->second);
    }
    void EinstellungZahlSchreiben(const std::string& a, const std::string& s, int w) override {
        Einstellungen[a + "/" + s] = std::to_string(w);
    }
    std::string EinstellungText(const std::string& a, const std::string& s, const std::string& v) override {
        auto it = Einstellungen.find(a + "/" + s);
        return it == Einstellungen.end() ? v : it->second;
    }
    void EinstellungTextSchreiben(const std::string& a, const std::string& s, const std::string& w) override {
        Einstellungen[a + "/" + s] = w;
    }
    void EinstellungLoeschen(const std::string& a, const std::string& s) override {
        Einstellungen.erase(a + "/" + s);
    }
    void FehlerLoggen(const std::string& t) override { Fehlerlog.push_back(t); }
    void InfoKanal(const std::string& t, int) override { Info.push_back(t); }
    void TischFensterZeigen(bool z) override { TischSichtbar = z; }
    // Only counts the calls and drops the argument, so a test can see that the end was requested,
    // and how often.
    void NetzSpielBeenden(int) override { ++Beendet; }
    unsigned Uhrzeit() override { return Zeit; }
};

struct TAnzeigeDouble final : TBrettAnzeige {
    int Gezeichnet = 0;
    std::vector<std::string> Chat;
    std::string Bewertung;
    void Zeichnen() override { ++Gezeichnet; }
    void ChatZeile(const std::string& t) override { Chat.push_back(t); }
    // Keeps just the latest rating, whereas Chat collects all lines.
    void BewertungZeigen(const std::string& t) override { Bewertung = t; }
};

}  // namespace duzo::boardgames::test
