#pragma once

#include <QString>

// Where the user corrects what several writers' error rows point to.
namespace sagres::solucoes {

// A budget unit's SAGRES code.
inline QString codigoDaUnidade()
{
    return QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS");
}

// An entity's SAGRES code.
inline QString codigoDaEntidade()
{
    return QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DAS ENTIDADES CONTÁBEIS");
}

// A bank account's number, bank, branch or court classification.
inline QString contaBancaria()
{
    return QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
}

// A creditor's CPF/CNPJ.
inline QString documentoDoCredor()
{
    return QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
}

// The court's code of a source of funds.
inline QString codigoDaFonte()
{
    return QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO COM A TABELAS DO SAGRES");
}

// A posting number past its field: the numbers come from the database's generator, which the user restarts
// after the last number the court has registered.
inline QString numeracaoDosLancamentos()
{
    return QStringLiteral("O NÚMERO VEM DO GERADOR GEN_CONPLA_SAGRES_ID: REINICIE-O NESSE MÓDULO NO MENU \"ACERTA "
                          "INFORMAÇÕES GERAIS PARA IMPORTAÇÃO\", ACERTO DA NUMERAÇÃO DOS LANÇAMENTOS CONTÁBEIS, COM O "
                          "ÚLTIMO NÚMERO REGISTRADO NO SAGRES");
}

}
