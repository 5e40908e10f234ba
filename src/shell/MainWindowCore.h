#pragma once

#include <QString>

class Tdm;

// What the main window does besides showing itself: read the client record on show, fix old data,
// check the managers' structure and start the duplicate-merging tool. Kept here so tests drive it headless.
namespace mainwindow {

// The resolution of the annexes for an exercise: the annexes' caption and the main window's label.
struct Resolucao {
    QString titulo;   // TituloResolucao
    QString rotulo;   // lblResolucao
};
Resolucao resolucaoDoExercicio(int ano);

// The client record as the main window shows it; sets AnoExercicio and TituloResolucao.
struct Abertura {
    QString ano;         // status panel 0
    QString municipio;   // status panel 1
    Resolucao resolucao;
};
Abertura leClienteNaAbertura(Tdm &module);

// The start-up data fixes: empty unit codes of the expense authorisers become NULL, and the old court codes of
// the expense and revenue budget records move into their new column while no record of the table has one.
void corrigeDadosNaAbertura(Tdm &module);

// The managers registry changed to one row per unit and period: a table of the old layout (managers, none
// of them with a unit) is told about and emptied. True when that happened.
bool verificaEstruturaGestores(Tdm &module);

// Starts the duplicate-merging tool "Zelgrin.exe" beside the executable, or tells where to get it.
void acertaCadastrosDuplicados();

}
