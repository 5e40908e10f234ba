#pragma once

#include "annex_reports/AnnexFrame.h"
#include "db/Database.h"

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
    AnexoSimplesForm(AnnexChoice choice, QWidget *parent, annex::AnexoSimples anexo)
        : m_choice(std::move(choice))
        , m_parent(parent)
        , m_anexo(anexo)
    { }

private:
    AnnexChoice m_choice;
    QWidget *m_parent;   // of the preview
    annex::AnexoSimples m_anexo;
};

class TFAnexoIII_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoIII_2013(AnnexChoice choice, QWidget *parent = nullptr)
        : AnexoSimplesForm(std::move(choice), parent, annex::AnexoSimples::III)
    { }
};

class TFAnexoIV_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoIV_2013(AnnexChoice choice, QWidget *parent = nullptr)
        : AnexoSimplesForm(std::move(choice), parent, annex::AnexoSimples::IV)
    { }
};

class TFAnexoXIII_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoXIII_2013(AnnexChoice choice, QWidget *parent = nullptr)
        : AnexoSimplesForm(std::move(choice), parent, annex::AnexoSimples::XIII)
    { }
};

class TFAnexoXIV_2013 : public AnexoSimplesForm {
public:
    explicit TFAnexoXIV_2013(AnnexChoice choice, QWidget *parent = nullptr)
        : AnexoSimplesForm(std::move(choice), parent, annex::AnexoSimples::XIV)
    { }
};
