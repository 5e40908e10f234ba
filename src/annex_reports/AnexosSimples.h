#pragma once

#include "annex_reports/AnnexFrame.h"
#include "db/Database.h"

class TfrmAnexosTCE;

// ANEXO III, IV, XIII and XIV: forms printed blank, to be filled in by hand: the frame's header, the
// column headings, the summary texts and the signatures, without the no-data message.
namespace annex {

enum class AnexoSimples { III, IV, XIII, XIV };

const AnnexLayout &layoutAnexoSimples(AnexoSimples anexo);

// Rows of the forms' statement (commitments without a number; normally none).
int linhasAnexoSimples(db::Connection &connection);

// The blank form; each row of the statement, should there be any, prints as an empty line.
report::Report relatorioAnexoSimples(AnexoSimples anexo, const AnnexChoice &choice, const FrameSource &source,
                                     int linhas = 0);

}

class AnexoSimplesForm {
public:
    void Imprime();

protected:
    AnexoSimplesForm(TfrmAnexosTCE &chooser, annex::AnexoSimples anexo) : m_chooser(chooser), m_anexo(anexo) { }

private:
    TfrmAnexosTCE &m_chooser;
    annex::AnexoSimples m_anexo;
};

class TFAnexoIII_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoIII_2013(TfrmAnexosTCE &chooser) : AnexoSimplesForm(chooser, annex::AnexoSimples::III) { }
};

class TFAnexoIV_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoIV_2013(TfrmAnexosTCE &chooser) : AnexoSimplesForm(chooser, annex::AnexoSimples::IV) { }
};

class TFAnexoXIII_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoXIII_2013(TfrmAnexosTCE &chooser) : AnexoSimplesForm(chooser, annex::AnexoSimples::XIII) { }
};

class TFAnexoXIV_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoXIV_2013(TfrmAnexosTCE &chooser) : AnexoSimplesForm(chooser, annex::AnexoSimples::XIV) { }
};
