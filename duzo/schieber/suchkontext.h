#pragma once
// The working data of one card or trump search of the Schieber player. The card choice on the GUI
// thread and the background trump thread each work on a context of their own (and draw from their
// own thread's generator), so two searches never share anything that changes; what they share
// (learned values, statistics) is published by its owner under a lock.

#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"
#include "duzo/schieber/spielerdienste.h"

namespace duzo::schieber {

struct TSuchKontext {
    // The knowledge refines its samples through this environment (the Schieber player's steps).
    explicit TSuchKontext(TGeberUmgebung& umgebung = StandardGeberUmgebung()) : Wissen(umgebung) {}
    TSuchKontext(const TSuchKontext&) = delete;
    TSuchKontext& operator=(const TSuchKontext&) = delete;

    // The seat's knowledge records (first, second, third).
    TComputerWissen Wissen;
    // In how many samples a seat held a card: [0] and [1] per [seat][card number]; equal to the
    // number of samples means the seat surely holds it, 0 that it surely does not.
    ProSitz<ProKarte<int>> KartenHaeufigkeit[2] = {};
    // The points the own team is expected to make, and the cards as good as the chosen one.
    int ErwartetePunkte = 0;
    TKartenListe GleichGuteKarten = {};
    // The reasons of real play (shown by the hint) and of nested evaluations (never shown).
    std::string DenkText;
    std::string DenkTextBewertung;
    // A learned sample limit has been stored in this decision cycle.
    bool TrumpfenLimitGelernt = false;

    // Appends a line to DenkText (bewertung false) or DenkTextBewertung; an empty text clears it.
    void DenkTextPuffern(const std::string& text, bool bewertung) {
        if (bewertung)
            DenkTextBewertung = DenkTextMit(DenkTextBewertung, text);
        else
            DenkText = DenkTextMit(DenkText, text);
    }
};

}  // namespace duzo::schieber
