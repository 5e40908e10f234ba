#pragma once

namespace sagres {

class SagresExport;

// The checks of a month's run, in the driver's order: in January the duplicated units, then the
// registries and set-up (each stops the run with its warning), then the month's data (each shows what
// is wrong and lets the user stop). Returns false when the run must stop. They only read the database.
// The export form and the benchmark give them to the run through verificacoesDoMes() (SagresExport.h).
bool verificaMes(SagresExport &run, bool janeiro);

}
