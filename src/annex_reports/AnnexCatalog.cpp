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
#include "annex_reports/UAnexosTCE.h"
#include "shell/UFundo.h"

namespace {

// Creates the annex form for one print and frees it afterwards.
template <typename Form>
std::function<void(TfrmAnexosTCE &)> direto()
{
    return [](TfrmAnexosTCE &chooser) {
        Form form(chooser);
        form.Imprime();
    };
}

// Shows the annex's own parameter form over the background; the user prints from it.
template <typename Form>
std::function<void(TfrmAnexosTCE &)> modal()
{
    return [](TfrmAnexosTCE &chooser) {
        Form form(chooser);
        ShowModalFundo(form);
    };
}

}

namespace annex {

const std::vector<AnnexItem> &itensAnexos()
{
    static const std::vector<AnnexItem> itens = {
        {QStringLiteral("ANEXO I"),
         QStringLiteral("Conciliação Bancária"),
         0,
         true,
         true,
         {},
         modal<TfrmAnexo_I_Novo>()},
        {QStringLiteral("ANEXO II"),
         QStringLiteral("Demonstrativo do Fluxo de Almoxarifado"),
         0,
         true,
         false,
         {},
         modal<TFAnexo_II_Novo>()},
        {QStringLiteral("ANEXO III"),
         QStringLiteral("Relação dos Débitos Junto ao RPPS"),
         0,
         false,
         true,
         {},
         direto<TFAnexoIII_2013>()},
        {QStringLiteral("ANEXO IV"),
         QStringLiteral("RELAÇÃO DOS CRÉDITOS A RECEBER PELO RPPS"),
         0,
         false,
         true,
         {},
         direto<TFAnexoIV_2013>()},
        {QStringLiteral("ANEXO V"),
         QStringLiteral("Demonstrativo da Execução da Receita Orçamentária"),
         0,
         true,
         true,
         {},
         [](TfrmAnexosTCE &chooser) { TFrmAnexo_V_novo(chooser).Imprimir(); }},
        {QStringLiteral("ANEXO VI"),
         QStringLiteral("Demonstrativo da Execução da Despesa Orçamentária"),
         0,
         true,
         true,
         {},
         direto<TFrmAnexo_VI_novo>()},
        {QStringLiteral("ANEXO VII"),
         QStringLiteral("Demonstrativo da Conta Caixa"),
         0,
         true,
         true,
         {},
         modal<TFrmAnexo_VII_novo>()},
        {QStringLiteral("ANEXO VIII"),
         QStringLiteral("Relação de Empenhos Emitidos"),
         0,
         true,
         true,
         {},
         direto<TFAnexo_VIII_novo>()},
        {QStringLiteral("ANEXO IX"),
         QStringLiteral("Relação de Pagamentos Realizados"),
         0,
         false,
         true,
         {},
         modal<TFAnexo_IX>()},
        {QStringLiteral("ANEXO X"),
         QStringLiteral("Demonstrativos dos Créditos Adicionais"),
         0,
         true,
         true,
         {},
         direto<TFrmAnexoX_Res1605>()},
        {QStringLiteral("ANEXO XI"),
         QStringLiteral("Demonstrativo dos Adiantamentos Concedidos"),
         3,
         false,
         false,
         QStringLiteral("Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 17. Relação de "
                        "Adiantamentos"),
         {}},
        {QStringLiteral("ANEXO XII"),
         QStringLiteral("Relação de Restos a Pagar"),
         0,
         true,
         true,
         {},
         direto<TFAnexoXIII_Res1605>()},
        {QStringLiteral("ANEXO XIII"),
         QStringLiteral("Demonstrativo das Transferências Recebidas dos Entes Consorciados"),
         0,
         false,
         true,
         {},
         direto<TFAnexoXIII_2013>()},
        {QStringLiteral("ANEXO XIV"),
         QStringLiteral("Processo Seletivo Simplificado Realizado"),
         0,
         false,
         true,
         {},
         direto<TFAnexoXIV_2013>()},
        {QStringLiteral("ANEXO XV"),
         QStringLiteral("Relação de Convênios Firmados"),
         0,
         true,
         true,
         {},
         direto<TFAnexoXV>()},
        {QStringLiteral("..."),
         QStringLiteral("Demonstrativo Analítico"),
         3,
         false,
         false,
         QStringLiteral("Emitir Relatório pelo Módulo ::DIÁRIO/RAZÃO::\r\nMenu Anexos> Opção> Balancete"),
         {}},
        {QStringLiteral("..."),
         QStringLiteral("Demonstrativo Financeiro"),
         3,
         false,
         false,
         QStringLiteral("Emitir Relatório pelo Módulo ::CONTAS::\r\nMenu Relatórios> Opção> 6. Balancete Financeiro"),
         {}},
    };
    return itens;
}

}
