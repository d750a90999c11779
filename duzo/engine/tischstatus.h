#pragma once
// The table states: one byte that says what the table is doing and who acts next. Their names
// are shown in the trace, the status sheet and the error log, so they are spelled as the table
// has always spelled them.

#include <cstdint>

#include "duzo/engine/feld.h"

namespace duzo {

using byte = std::uint8_t;

enum status : byte {
    ReplayMode = 0,
    Spiel_beendet = 1,
    Gegeben = 2,
    Geordnet = 3,
    bieten_1 = 4,
    trumpfe_1 = 5,
    sage_1 = 6,
    Warte_auf_Eingabe = 7,
    Mache_Trumpf_Pause = 8,
    Es_wird_geboten = 9,
    Im_Spiel = 10,
    Putzer_1_Sagtan = 11,
    PutzerAnsage = 12,
    Punktenachtrag = 13,
    PunkteNachtrag_WegenWeis = 14,
    Mit_Stoeck_raus = 15,
    WarteAufGeben = 16,
    StatusNimmVomTisch_NachWeisen = 17,
    statusNimmvomtisch = 18,
    VomTischNehmen = 19,
    WerKommt = 20,
    KommenSie = 21,
    SpielerIn1Gibt = 22,
    Trumpfansagen = 23,
    Schieber_geschoben = 24,
    WeisAnzeige = 25,
    EinsWaehltWeiskarten = 26,
    EinsWaehltNachweisWeiskarten = 27,
    EinsWaehltWeisHoehe = 28,
    WeisWirdGezeigt = 29,
    WeiseBlattzahl = 30,
    WeiseHoehe = 31,
    WeiseHoehe1 = 32,
    EinsIstDran = 33,
    WillEinsWeisen = 34,
    WarteAuf1 = 35,
    Fertig = 36,
    Internet_Start = 37,
    Verbindungsaufbau = 38,
    trumpf_suche = 39,
    trumpf_macht_1 = 40,
    was_trumpf = 41,
    _WarteAufTurnierSpiel = 42,
    vorhandtrumpf = 43,
    geschobentrumpf = 44,
    TSchieber_1MachtVorhand = 45,
    Mache_Nachweis = 46,
    TSchieber_1MachtGeschoben = 47,
    Unbenutzt48 = 48,  // never entered; kept so that the numbers stay those of the logs
    Coiffeur1 = 49,
    Coiffeur2 = 50,
    Coiffeur3 = 51,
    Coiffeur4 = 52,
    Coiffeur5 = 53,
    FinalTimerArbeitet = 54,
    ProcMsg_State = 55,
    UserWillNeues = 56,
    VerlaufFrageNachNeuGeben = 57,
    WeiterSpielenClicken = 58,
    NachRunde1Ordnen = 59,
    NachRunde2PlOrdnen = 60,
    KarteGepostet = 61,
    WarteAufSlalomGeschobenTrumpf = 62,
    MacheDenGeschobenenTrumpf = 63,
    MacheTrumpfUndStarte = 64,
    WarteAufStart = 65,
    InternetSchieberWarteBisAlleStart = 66,
    ZeigeZwiRes = 67,
    BerechneKarte = 68,
    DummyStatus = 69,
    VomTischNehmenUnd1GibtDanach = 70,
    NullStatus = 71,
    ProcCoiffeurTrumpfen = 72,
    CoiffeurEntscheidungsFenster = 73,
    CEFWirdGezeigt = 74,
    SidiBarraniTr = 75,
    Sidi1WaehltObeOderUnde = 76,
    NeuGestartet = 77,
    WartenBisAlleAngesagt = 78,
    BefehlAbarb = 79,
    SchreibeRaenge = 80,
    WarteAufKartenVomServer = 81,
    proc_weiterspielen = 82,
    DiffTrumpfenAusspieler = 83,
    ProgrammSchliesst = 84,
    KeinStatus = 85,
    HandjassJA1 = 86,
    HandjassJA2 = 87,
    HandjassJA3 = 88,
    HandjassJA4 = 89,
    HandDuzoStart = 90,
    SpielWirdGeladen = 91,
    LadeSpielDaten = 92,
    UpdateWirdInstalliert = 93,
    EinsHatWeisHoeheGewaehlt = 94,
    PruefeAufStoeckWeis = 95,
    threadwarteaufvorhandtrumpf = 96,
    threadwarteaufgeschobentrumpf = 97,
    ThreadAnhaltenS = 98,
    KartenGeordnet = 99,
    WarteAufAutoPlayGeschobenTrumpf = 100,
    StartStatus = 101,
    WarteMitSchliessen = 102,
    Dummy = 103,
};
inline constexpr int StatusAnzahl = 104;

// The name of a state as the trace and the status sheet print it; "?" for a value outside 0..103.
const char* StatusName(int wert);

// The last 20 state changes: state, caller number and tick of each.
struct TStatusRing {
    Feld<byte, 1, 20> Status;
    Feld<std::int32_t, 1, 20> Aufrufer;
    Feld<std::uint32_t, 1, 20> Tick;
};

}  // namespace duzo
