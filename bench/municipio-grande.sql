-- A large municipality on top of the demo exercise: every register and movement that the export reads,
-- in month @MES@ of 2013. @EMPENHOS@ commitments, @LANCAMENTOS@ posting lines, and per commitment
-- one liquidation and one payment. Run by bench/run-export with isql-fb.
SET TERM ^;

EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
DECLARE ORGAO VARCHAR(3);
BEGIN
  INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA)
  VALUES (9001, '529.982.247-25', 'GESTOR DO MUNICIPIO GRANDE', '1', '01.01.2013');
  WHILE (I < 200) DO BEGIN
    ORGAO = LPAD(100 + I, 3, '0');
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR)
    VALUES ('02', :ORGAO, '01', '02' || :ORGAO || '01', 'UNIDADE ORÇAMENTÁRIA ' || :I,
            20000 + 10 * (100 + :I), '05.@MES@.2013');
    INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI)
    VALUES (9001 + :I, 9001, CAST(20000 + 10 * (100 + :I) AS VARCHAR(10)), '01.01.2013');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 500) DO BEGIN
    INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
    VALUES (5000 + :I, 'PROGRAMA DE GOVERNO NÚMERO ' || :I, '05.@MES@.2013');
    INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS)
    VALUES (5000 + :I, 'Objetivos do programa ' || :I || ': atender à população com eficiência e transparência');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 2000) DO BEGIN
    INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR)
    VALUES (6000 + :I, 'AÇÃO ORÇAMENTÁRIA DE MANUTENÇÃO ' || :I, MOD(:I, 4) + 1, '05.@MES@.2013');
    I = I + 1;
  END
  I = 0;
  WHILE (I < 20000) DO BEGIN
    INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, CATEGORIA,
                        GRUPO, MODALIDADE, ELEMENTO, DOTAC, EXTRA, BALCO, DT_INSERIR)
    VALUES (100000 + :I, MOD(:I, 2) + 1, '02' || LPAD(100 + MOD(:I, 200), 3, '0') || '01',
            LPAD(MOD(:I, 28) + 1, 2, '0'), LPAD(MOD(:I, 300) + 1, 3, '0'), 5000 + MOD(:I, 500),
            6000 + MOD(:I, 2000), '04.122.5000.6000', '3.3.90.30.01', '3', '3', '90', LPAD(MOD(:I, 40) + 10, 2, '0'),
            1000 + MOD(:I * 37, 100000) + 0.25, 'N', '3111', '0' || (MOD(:I, 9) + 1) || '.@MES@.2013');
    I = I + 1;
  END
  I = 0;
  WHILE (I < @EMPENHOS@) DO BEGIN
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, SUBEM, DTLIQ, TPEM, LICIT,
                        PROCLIC, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT,
                        CODLO_ANT, CFPRO_ANT, VINGRUPO, VINCODIGO)
    VALUES (1000000 + :I, 1000 + :I, 100000 + MOD(:I, 20000), MOD(:I, 11) + 1, '1' || MOD(:I, 9) || '.@MES@.2013',
            100 + MOD(:I * 13, 50000) + 0.5, 100 + MOD(:I * 13, 50000) + 0.5, '2' || MOD(:I, 8) || '.@MES@.2013', 0,
            '2' || MOD(:I, 8) || '.@MES@.2013', 'OR', 'PREGÃO PRESENCIAL', '05/13',
            'AQUISIÇÃO DE MATERIAL DE CONSUMO PARA A UNIDADE ' || MOD(:I, 200) || ' CONFORME PROCESSO ' || :I,
            '3', '3', '90', '30', '01', '3.3.90.30.01', '3.3.90.30.01', '02' || LPAD(100 + MOD(:I, 200), 3, '0') || '01',
            '04.122.5000.6000', '001', '001');
    I = I + 1;
  END
  I = 0;
  WHILE (I < @LANCAMENTOS@) DO BEGIN
    INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG)
    VALUES (10000000 + :I, MOD(:I / 2, 3) + 1, '1' || MOD(:I / 2, 9) || '.@MES@.2013', 'EMP', (:I / 2),
            IIF(MOD(:I, 2) = 0, '622130100', '622110000'),
            IIF(MOD(:I, 2) = 0, 100 + MOD(:I / 2, 5000), 0), IIF(MOD(:I, 2) = 1, 100 + MOD(:I / 2, 5000), 0),
            'LANÇAMENTO DO EMPENHO ' || (:I / 2), MOD(:I / 2, 2) + 1);
    I = I + 1;
  END
END^

SET TERM ;^
COMMIT;
