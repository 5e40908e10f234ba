/*
 * Holds the ordered table of export writers. Each entry has a number, a title, an output file
 * name, an optional condition and a SagresExport member that writes the file. The conditions are
 * small functions that read the export options and a second flag, which foraDeJaneiro treats as
 * whether the month is January. Callers get the table through escritores().
 */
#include "sagres_export/SagresExport.h"

namespace sagres {

namespace {

// True exactly when the inicial option is set; the flag is ignored. Entries 1 (Orcamento), 11
// (PrevisaoReceita) and 27 (SaldoInicial) use this condition.
bool semIniciais(const ExportOptions &o, bool)
{
    return o.inicial;
}
// True when the elenco option is off. Only entry 6, ElencoContas, uses it.
bool semElenco(const ExportOptions &o, bool)
{
    return !o.elenco;
}
// Reads only the flag and ignores the options. It is true for every month except January. Only
// entry 22, RestosInscritos, uses it.
bool foraDeJaneiro(const ExportOptions &, bool janeiro)
{
    return !janeiro;
}
// True exactly when the fornecedor option is set, like semIniciais. Only entry 31, Fornecedores,
// uses it.
bool semFornecedor(const ExportOptions &o, bool)
{
    return o.fornecedor;
}
}

// The writers in call order.
const std::vector<Escritor> &escritores()
{
    using S = SagresExport;
    // A function-local static, so the vector is built once on the first call, and C++ makes that
    // first build thread-safe. Entries with nullptr have no condition. The member pointers all
    // have the SagresExport signature that the Escritor type expects, so adding a writer needs
    // both a member of that shape and an entry at the right place in this order.
    static const std::vector<Escritor> tabela = {
        {1, QStringLiteral("1. ORCAMENTO"), QStringLiteral("Orcamento.txt"), semIniciais, &S::Orcamento},
        {2, QStringLiteral("2. UNIDADE ORCAMENTARIA"), QStringLiteral("UnidadeOrcamentaria.txt"), nullptr,
         &S::UnidadeOrcamentaria},
        {3, QStringLiteral("3. PROGRAMAS"), QStringLiteral("Programas.txt"), nullptr, &S::Programas},
        {4, QStringLiteral("4. AÇÃO"), QStringLiteral("Acao.txt"), nullptr, &S::Acao},
        {5, QStringLiteral("5. DOTAÇÃO"), QStringLiteral("Dotacao.txt"), nullptr, &S::Dotacao},
        {6, QStringLiteral("6. ELENCO CONTA CONTABIL"), QStringLiteral("ElencoContas.txt"), semElenco,
         &S::ElencoContas},
        {7, QStringLiteral("7. CADASTRO DE CONTA BANCÁRIA"), QStringLiteral("CadastroContas.txt"), nullptr,
         &S::CadastroContas},
        {8, QStringLiteral("8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA"),
         QStringLiteral("RelacionamentoReceitaOrcamentaria.txt"), nullptr, &S::RelacionamentoReceitaOrcamentaria},
        {9, QStringLiteral("9. RELACIONAMENTO RECEITA EXTRA"), QStringLiteral("RelacionamentoReceitaExtra.txt"),
         nullptr, &S::RelacionamentoReceitaExtra},
        {10, QStringLiteral("10. RELACIONAMENTO DESPESA EXTRA"), QStringLiteral("RelacionamentoDespesaExtra.txt"),
         nullptr, &S::RelacionamentoDespesaExtra},
        {11, QStringLiteral("11. RECEITA PREVISTA "), QStringLiteral("PrevisaoReceita.txt"), semIniciais,
         &S::PrevisaoReceita},
        {12, QStringLiteral("12. ATUALIZACAO ORCAMENTARIA "), QStringLiteral("AtualizacaoOrcamentaria.txt"), nullptr,
         &S::AtualizacaoOrcamentaria},
        {13, QStringLiteral("13. DECRETOS "), QStringLiteral("Decretos.txt"), nullptr, &S::Decretos},
        {14, QStringLiteral("14. EMPENHOS "), QStringLiteral("Empenhos.txt"), nullptr, &S::Empenhos},
        {15, QStringLiteral("15. EMPENHO ESTORNO "), QStringLiteral("EmpenhoEstorno.txt"), nullptr, &S::EmpenhoEstorno},
        {16, QStringLiteral("16. LIQUIDACAO "), QStringLiteral("Liquidacao.txt"), nullptr, &S::Liquidacao},
        {17, QStringLiteral("17. PAGAMENTOS "), QStringLiteral("Pagamentos.txt"), nullptr, &S::Pagamentos},
        {18, QStringLiteral("18. RETENCAO "), QStringLiteral("Retencao.txt"), nullptr, &S::Retencao},
        {19, QStringLiteral("19. RECEITAORCAMENTARIA"), QStringLiteral("ReceitaOrcamentaria.txt"), nullptr,
         &S::ReceitaOrcamentaria},
        {20, QStringLiteral("20. RECEITAEXTRA"), QStringLiteral("ReceitaExtra.txt"), nullptr, &S::ReceitaExtra},
        {21, QStringLiteral("21. DESPESAEXTRA"), QStringLiteral("DespesaExtra.txt"), nullptr, &S::DespesaExtra},
        {22, QStringLiteral("22. RESTOSINSCRITOS"), QStringLiteral("RestosInscritos.txt"), foraDeJaneiro,
         &S::RestosInscritos},
        {23, QStringLiteral("23. CANCELAMENTORESTO"), QStringLiteral("EstornoRestos.txt"), nullptr, &S::EstornoRestos},
        {24, QStringLiteral("24. PAGAMENTOSRESTOS"), QStringLiteral("PagamentosRestos.txt"), nullptr,
         &S::PagamentosRestos},
        {25, QStringLiteral("25. RETENCAORESTOS"), QStringLiteral("RetencaoRestos.txt"), nullptr, &S::RetencaoRestos},
        {26, QStringLiteral("26. CONCILIACAOBANCARIA"), QStringLiteral("ConciliacaoBancaria.txt"), nullptr,
         &S::ConciliacaoBancaria},
        {27, QStringLiteral("27. SALDOINICIAL"), QStringLiteral("SaldoInicial.txt"), semIniciais, &S::SaldoInicial},
        {28, QStringLiteral("28. SALDOMENSAL"), QStringLiteral("SaldoMensal.txt"), nullptr, &S::SaldoMensal},
        {29, QStringLiteral("29. LANCAMENTO CONTABIL"), QStringLiteral("LancamentoContabil.txt"), nullptr,
         &S::LancamentoContabil},
        {30, QStringLiteral("30. LANCAMENTO CONTABIL ITEM"), QStringLiteral("LancamentoContabilItem.txt"), nullptr,
         &S::LancamentoContabilItem},
        {31, QStringLiteral("31. FORNECEDORES"), QStringLiteral("Fornecedores.txt"), semFornecedor, &S::Fornecedores},
        {32, QStringLiteral("32. EXCESSO ARRECADACAO"), QStringLiteral("ExcessoArrecadacao.txt"), nullptr,
         &S::ExcessoArrecadacao},
        {33, QStringLiteral("33. LIQUIDACAO RESTO ESTORNO"), QStringLiteral("LiquidacaoRestoEstorno.txt"), nullptr,
         &S::LiquidacaoRestoEstorno},
        {34, QStringLiteral("34. PAGAMENTO ESTORNO"), QStringLiteral("PagamentoEstorno.txt"), nullptr,
         &S::PagamentoEstorno},
        {35, QStringLiteral("35. LIQUIDACAO ESTORNO"), QStringLiteral("LiquidacaoEstorno.txt"), nullptr,
         &S::LiquidacaoEstorno},
        {36, QStringLiteral("36. LIQUIDACAO RESTO"), QStringLiteral("LiquidacaoResto.txt"), nullptr,
         &S::LiquidacaoResto},
        {37, QStringLiteral("37. PAGAMENTOS RESTO ESTORNO"), QStringLiteral("PagamentoRestoEstorno.txt"), nullptr,
         &S::PagamentoRestoEstorno},
        {38, QStringLiteral("38. AGENTE POLITICO"), QStringLiteral("AgentePolitico.txt"), nullptr, &S::AgentePolitico},
        {39, QStringLiteral("39. ORDENADOR"), QStringLiteral("Ordenador.txt"), nullptr, &S::Ordenador},
        {40, QStringLiteral("40. GESTOR"), QStringLiteral("Gestor.txt"), nullptr, &S::Gestor},
        {41, QStringLiteral("41. DADOS ESTATISTICOS"), QStringLiteral("DadosEstatisticos.txt"), nullptr,
         &S::DadosEstatisticos},
        {41, QStringLiteral("41. VEÍCULOS"), QStringLiteral("Veiculos.txt"), nullptr, &S::Veiculos},
        {42, QStringLiteral("42. UTILIZAÇÃO DOS VEICULOS"), QStringLiteral("UtilizacaoVeiculos.txt"), nullptr,
         &S::UtilizacaoVeiculos},
    };
    // Returns a reference to the one static vector, which lives until the program ends. Callers
    // must not keep copies of entries expecting them to change.
    return tabela;
}

}
