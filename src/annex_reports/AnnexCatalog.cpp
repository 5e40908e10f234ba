/*
 * Builds the annex chooser's list once and, for each annex this module prints, a function that
 * makes the annex's form on the stack for one call. There are two kinds of function. direto prints
 * the form at once through Imprime. modal hands the form to ShowModalFundo, and the user prints
 * from there. Entries that name another module carry only a message and leave abre empty, so a
 * caller must check abre before calling it: an empty std::function throws std::bad_function_call.
 */
#include "annex_reports/AnnexCatalog.h"

#include "annex_reports/AnexoI.h"
#include "annex_reports/AnexoII.h"
#include "annex_reports/AnexoIX.h"
#include "annex_reports/AnexoV.h"
#include "annex_reports/AnexoVI.h"
#include "annex_reports/AnexoVII.h"
#include "annex_reports/AnexoVIII.h"
#include "annex_reports/AnexoX.h"
#include "annex_reports/AnexoXII.h"
#include "annex_reports/AnexoXV.h"
#include "annex_reports/AnexosSimples.h"
#include "shell/UFundo.h"

namespace {

using Abre = std::function<void(const AnnexChoice &, QWidget *)>;

// Creates the annex form for one print and frees it afterwards.
template <typename Form>
Abre direto()
{
    // The form is a local and is destroyed as soon as Imprime returns, so everything it shows,
    // preview included, has to be over by then.
    return [](const AnnexChoice &choice, QWidget *parent) {
        Form form(choice, parent);
        form.Imprime();
    };
}

// Shows the annex's own parameter form over the background; the user prints from it.
template <typename Form>
Abre modal()
{
    // ShowModalFundo has to keep the form on screen until the user closes it, because the form is
    // destroyed on return.
    return [](const AnnexChoice &choice, QWidget *parent) {
        Form form(choice, parent);
        ShowModalFundo(form);
    };
}

}

namespace annex {

const std::vector<AnnexItem> &itensAnexos()
{
    // The function-local static is built once, on first call. Designated initializers must follow
    // AnnexItem's member order: ANEXO II's mostraVinculo sits between aguarde and abre. ANEXO V
    // calls Imprimir rather than Imprime, so it has its own lambda instead of direto.
    static const std::vector<AnnexItem> itens = {
        {.anexo = QStringLiteral("ANEXO I"),
         .demonstrativo = QStringLiteral("Conciliação Bancária"),
         .aguarde = true,
         .abre = modal<TfrmAnexo_I_Novo>()},
        {.anexo = QStringLiteral("ANEXO II"),
         .demonstrativo = QStringLiteral("Demonstrativo do Fluxo de Almoxarifado"),
         .aguarde = true,
         .mostraVinculo = false,
         .abre = modal<TFAnexo_II_Novo>()},
        {.anexo = QStringLiteral("ANEXO III"),
         .demonstrativo = QStringLiteral("Relação dos Débitos Junto ao RPPS"),
         .abre = direto<TFAnexoIII_2013>()},
        {.anexo = QStringLiteral("ANEXO IV"),
         .demonstrativo = QStringLiteral("RELAÇÃO DOS CRÉDITOS A RECEBER PELO RPPS"),
         .abre = direto<TFAnexoIV_2013>()},
        {.anexo = QStringLiteral("ANEXO V"),
         .demonstrativo = QStringLiteral("Demonstrativo da Execução da Receita Orçamentária"),
         .aguarde = true,
         .abre = [](const AnnexChoice &choice, QWidget *parent) { TFrmAnexo_V_novo(choice, parent).Imprimir(); }},
        {.anexo = QStringLiteral("ANEXO VI"),
         .demonstrativo = QStringLiteral("Demonstrativo da Execução da Despesa Orçamentária"),
         .aguarde = true,
         .abre = direto<TFrmAnexo_VI_novo>()},
        {.anexo = QStringLiteral("ANEXO VII"),
         .demonstrativo = QStringLiteral("Demonstrativo da Conta Caixa"),
         .aguarde = true,
         .abre = modal<TFrmAnexo_VII_novo>()},
        {.anexo = QStringLiteral("ANEXO VIII"),
         .demonstrativo = QStringLiteral("Relação de Empenhos Emitidos"),
         .aguarde = true,
         .abre = direto<TFAnexo_VIII_novo>()},
        {.anexo = QStringLiteral("ANEXO IX"),
         .demonstrativo = QStringLiteral("Relação de Pagamentos Realizados"),
         .abre = modal<TFAnexo_IX>()},
        {.anexo = QStringLiteral("ANEXO X"),
         .demonstrativo = QStringLiteral("Demonstrativos dos Créditos Adicionais"),
         .aguarde = true,
         .abre = direto<TFrmAnexoX_Res1605>()},
        {.anexo = QStringLiteral("ANEXO XI"),
         .demonstrativo = QStringLiteral("Demonstrativo dos Adiantamentos Concedidos"),
         .imagem = 3,
         .mensagem = QStringLiteral("Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 17. Relação de "
                                    "Adiantamentos")},
        {.anexo = QStringLiteral("ANEXO XII"),
         .demonstrativo = QStringLiteral("Relação de Restos a Pagar"),
         .aguarde = true,
         .abre = direto<TFAnexoXIII_Res1605>()},
        {.anexo = QStringLiteral("ANEXO XIII"),
         .demonstrativo = QStringLiteral("Demonstrativo das Transferências Recebidas dos Entes Consorciados"),
         .abre = direto<TFAnexoXIII_2013>()},
        {.anexo = QStringLiteral("ANEXO XIV"),
         .demonstrativo = QStringLiteral("Processo Seletivo Simplificado Realizado"),
         .abre = direto<TFAnexoXIV_2013>()},
        {.anexo = QStringLiteral("ANEXO XV"),
         .demonstrativo = QStringLiteral("Relação de Convênios Firmados"),
         .aguarde = true,
         .abre = direto<TFAnexoXV>()},
        {.anexo = QStringLiteral("..."),
         .demonstrativo = QStringLiteral("Demonstrativo Analítico"),
         .imagem = 3,
         .mensagem = QStringLiteral("Emitir Relatório pelo Módulo ::DIÁRIO/RAZÃO::\r\nMenu Anexos> Opção> Balancete")},
        {.anexo = QStringLiteral("..."),
         .demonstrativo = QStringLiteral("Demonstrativo Financeiro"),
         .imagem = 3,
         .mensagem = QStringLiteral(
             "Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 6. Balancete Financeiro")},
    };
    // The reference stays valid for the rest of the program, since it points at the static.
    return itens;
}

}
