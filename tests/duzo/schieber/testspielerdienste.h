/*
 * Gives the player's search fixed or empty answers, so that a test's outcome rests on the search
 * and on what a derived class overrides. The match simulation is the one service that computes
 * something, through MatchChanceOhneStatistik. The thinking text gathers in the object that was
 * called: copies start with empty buffers, and Nachtragen brings nothing back from them.
 */
#pragma once
// The Schieber player's services for its tests and benches: the least of each (no learned limits,
// no statistics, samples as drawn, even chances, the match decided by the totals), the thinking
// text kept in two public buffers. Tests derive from it to count or script a service.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "duzo/schieber/spielerdienste.h"

class TTestSpielerDienste : public duzo::schieber::TSpielerDienste {
  public:
    using TSpielSituation = duzo::TSpielSituation;
    std::string DenkText, DenkTextBewertung;

    void DenkTextPuffern(const std::string& text, int puffer) override {
        // Buffer 0 is DenkText and any other number means DenkTextBewertung; DenkTextLesen returns
        // the first alone.
        std::string& ziel = puffer == 0 ? DenkText : DenkTextBewertung;
        ziel = duzo::schieber::DenkTextMit(ziel, text);
    }
    std::string DenkTextLesen() const override { return DenkText; }
    int TrumpfenLimitLesen(duzo::byte, bool) override { return 0; }
    void TrumpfenLimitLernen(int, duzo::byte, bool) override {}
    void Stich2Statistik(const TSpielSituation&, int) override {}
    void FarbeZuSitz(int, TSpielSituation&) override {}
    void WissenNachKarte(TSpielSituation&, int, bool) override {}
    void GeschobenHandZiehen(TSpielSituation&, int, int) override {}
    void MatchSimulieren(int sitz, int, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                         int zielpunkte, int& siege1, int& siege2) override {
        duzo::schieber::MatchChanceOhneStatistik(sitz, laeufe, w, stand1, stand2, zielpunkte, siege1, siege2);
    }
    void GeschobenMatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                  int stand2, int zielpunkte, bool, int& siege1, int& siege2) override {
        // Goes through the virtual MatchSimulieren, so a derived class that scripts or counts that
        // one also covers the pushed case.
        MatchSimulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, siege1, siege2);
    }
    void CoiffeurSiegChance(int, int, int, int& chance1, int& chance2) override { chance1 = chance2 = 500; }
    bool SidiKontraktFest() override { return true; }
    void SidiSiegChance(const TSpielSituation&, const duzo::ProSitz<std::int32_t>&, int (&erste)[3],
                        int (&zweite)[3]) override {
        // Index 0 is left as the caller had it; entries 1 and 2 are the ones filled.
        erste[1] = erste[2] = zweite[1] = zweite[2] = 500;
    }
    void SidiPunkteNachKontrakt(const TSpielSituation& w, const duzo::ProSitz<std::int32_t>&,
                                duzo::ProSitz<std::int32_t>& punkte) override {
        punkte = w.Punkte;
    }
    // Hand slots run from 1 to 9, so -1 names no card and the search gets no decided rest.
    int TrumpfRest(const TSpielSituation&) override { return -1; }
    std::optional<std::string> AllgemeinLesen(const std::string&) override { return std::nullopt; }
    void Protokoll(const char*, int) override {}
    std::shared_ptr<duzo::schieber::TSpielerDienste> ThreadKopie() override {
        // A new object of this base class, not a copy of *this: a derived service that counts or
        // scripts must override this, or its copies fall back to the plain answers.
        return std::make_shared<TTestSpielerDienste>();
    }
    void Nachtragen(duzo::schieber::TSpielerDienste&) override {}
    std::shared_ptr<duzo::schieber::TSpielerDienste> NaechsteRundeKopie(
        const duzo::TSpielSituation*) override {
        // Virtual call, so overriding ThreadKopie changes this copy as well.
        return ThreadKopie();
    }
    // Two such services hold nothing of their own.
    bool GleicheKopie(const duzo::schieber::TSpielerDienste& andere) const override {
        // Compares the dynamic types, so a derived service never equals a plain one; a subclass
        // with state of its own needs its own comparison.
        return typeid(*this) == typeid(andere);
    }
};
