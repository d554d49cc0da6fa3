#include "state/Main_menu.hpp"

#include "platform/engine/state_reset.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Tekst.hpp"

NizBanke<std::string> Main_menu::tvorka(230000);
NizBanke<std::string> Main_menu::tvorka_duge(200000);
NizBanke<std::string> Main_menu::pit_pitanje(9000), Main_menu::pit_odg1(9000), Main_menu::pit_odg2(9000),
    Main_menu::pit_odg3(9000), Main_menu::pit_odg4(9000);
NizBanke<int> Main_menu::pit_tacan(9000);
NizBanke<std::string> Main_menu::pitanje(400);
NizBanke<std::string> Main_menu::parovi1(400), Main_menu::parovi2(400), Main_menu::parovi3(400),
    Main_menu::parovi4(400), Main_menu::parovi5(400), Main_menu::parovi6(400), Main_menu::parovi7(400),
    Main_menu::parovi8(400), Main_menu::parovi9(400), Main_menu::parovi10(400), Main_menu::parovi11(400),
    Main_menu::parovi12(400), Main_menu::parovi13(400), Main_menu::parovi14(400), Main_menu::parovi15(400),
    Main_menu::parovi16(400);
NizBanke<std::string> Main_menu::asocijacije(1600);

namespace {

// Defined after the banks, so they are constructed before the reset is registered.
const engine::StateReset kReset("Main_menu", [] { Main_menu::ResetState(); });
}  // namespace

NizBanke<std::string>* Main_menu::parovi(int k) {
    static NizBanke<std::string>* const svi[16] = {
        &parovi1, &parovi2,  &parovi3,  &parovi4,  &parovi5,  &parovi6,  &parovi7,  &parovi8,
        &parovi9, &parovi10, &parovi11, &parovi12, &parovi13, &parovi14, &parovi15, &parovi16};
    // k is 1-based: 1 gives parovi1 and 16 gives parovi16, while 0 or 17 gives null.
    return k >= 1 && k <= 16 ? svi[k - 1] : nullptr;
}

std::map<std::string, float> Main_menu::PocetnaVremenaTabela() {
    std::map<std::string, float> m;
    // The keys are board letter plus period letter, as Tabela::SkiniTabelu builds them; "mu" is
    // the match board for all time. The value must stay equal to the -75 that SkiniTabelu takes as
    // never fetched.
    for (const char* k : {"sd", "ss", "sm", "su", "md", "ms", "mm", "mu"}) m[k] = -75.0f;
    return m;
}

void Main_menu::ResetState() {
    igrac_ID.clear();
    igrac_ime.clear();
    igrac_Sifra.clear();
    logovanjeTip.clear();
    ulogovanKaoGost = ulogovanBaza = povezanServer = ulogovan = automatskoLogovanje = sakrijSifru = false;
    igracSlikaNova = 0;
    igracSlika = slikaIgracaDefault = slikaIgracaPrazna = Slika{};
    txtTrazimPrijatelja.clear();
    qqlvl.clear();
    qqxp.clear();
    igrac_XPSledeciNivo = 0;
    osvojeniXP = 0;
    // Drops only this reference; the connection object lives on while another shared_ptr holds it.
    server.reset();
    serverPovezan = false;
    vrijemeZahtjev = 0;
    MultiplayerVrsta = 0;
    MultiplayerVrstaID.clear();
    primioPozivZaIgru = {};
    prijateljiOnline.clear();
    prijateljiLista.clear();
    vrijemeIzmedjuPrijatelja = -1;
    zahtjevi.clear();
    listaBlokiranih.clear();
    igraProtivGostiju = true;
    suparnikJeGost = false;
    samostalnaIgra = protivnikNapustio = Napustio = false;
    vrijemePauza = 0;
    vrijemeVecZaustavljeno = singleStartPoslao = multiStartPoslao = zahtjevKoriscen = blokiranjeKoristeno =
        false;
    muzika = efekti = true;
    prvoStartovanje = false;
    bazaAdresaNOVA.clear();
    bazaKey.clear();
    serverAdr.clear();
    serverPrt.clear();
    bazaRijec.clear();
    bazaPrepoznataRijec.clear();
    // These banks share one type and fit one list; pit_tacan holds int and is emptied separately
    // below.
    for (auto* n : {&tvorka, &tvorka_duge, &pit_pitanje, &pit_odg1, &pit_odg2, &pit_odg3, &pit_odg4, &pitanje,
                    &asocijacije}) {
        n->Isprazni();
    }
    for (int k = 1; k <= 16; ++k) parovi(k)->Isprazni();
    pit_tacan.Isprazni();
    ukupan = ukupno_dugi = ukupno_pitanja = ukupno_parova = ukupno_asocijacija = 0;
    tvorkaUcitana = pitaloUcitana = parovUcitana = asocUcitana = false;
    // Must be cleared with the counts, or Statistika would show the zeros as fetched results.
    resetovanaStatistika = false;
    statSingleUkupno = statSinglePrekinutih = statMultiUkupno = statMultiPobjeda = statMultiNerjesenih = 0;
    kojaTabela = "single";
    // Times and texts are reset together: a recent time without its text would make SkiniTabelu
    // read an empty reply from the cache.
    vrijemeTabela = PocetnaVremenaTabela();
    dataTabela.clear();
    dataSlike.clear();
    bannerView = false;
    OglasUcitan = false;
}

std::string Main_menu::DecryptString(const std::string& sifra) {
    return sifrovanje::DecryptString(sifra);
}
std::string Main_menu::EncryptString(const std::string& tekst) {
    return sifrovanje::EncryptString(tekst);
}

// Works on its own copy and returns it: "Ana B.#1" becomes "Ana_B_1". '#' and '|' are dropped
// because they separate the parts and fields of replies, as in Tabela::Procitaj. A name made only
// of removed text comes back empty.
std::string Main_menu::ProvjeriIme(std::string ime) {
    tekst::Zamijeni(ime, "?", "_");
    tekst::Zamijeni(ime, "&", "_");
    tekst::Zamijeni(ime, ".", "_");
    tekst::Zamijeni(ime, "#", "");
    tekst::Zamijeni(ime, "|", "");
    tekst::Zamijeni(ime, " ", "_");
    // Removing one marker can join the text around it into another ("__J2__J2P__P__"), so the
    // removal repeats until no marker is left.
    while (true) {
        const std::string prije = ime;
        for (const char* oznaka : {"__J2P__", "__J3K__", "__SUB__", "__ENDSUB__"})
            tekst::Zamijeni(ime, oznaka, "");
        if (ime == prije) return ime;
    }
}
