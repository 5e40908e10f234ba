-- Views and selectable procedures the module reads. Dates are compared as "before the next day",
-- so a value that carries a time still belongs to its day.

-- One row per liquidation. A commitment without parcels is liquidated whole at DESPES.DTLIQ (its
-- value net of annulments); a commitment with parcels, parcel by parcel. A negative VADEM reverses a
-- liquidation; the reversed parcel carries the reversal's NUMSUB in NUMSUBA.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) AS
SELECT E.PKEMP, CAST(0 AS INTEGER), CAST(NULL AS INTEGER), E.DTLIQ,
       CAST(E.VADEM + COALESCE((SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = E.PKEMP), 0)
            AS NUMERIC(15,2))
  FROM DESPES E
 WHERE COALESCE(E.SUBEM, 0) = 0 AND E.DTLIQ IS NOT NULL AND E.VADEM > 0 AND E.PKEMPA IS NULL
UNION ALL
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DTLIQ, S.VALIQ
  FROM DESSUB S
 WHERE S.DTLIQ IS NOT NULL AND S.VALIQ IS NOT NULL;

-- One row per payment, budget and extra-budget alike: the whole commitment when it has no parcels,
-- otherwise each paid parcel.
CREATE VIEW VIEWVAPAG (PKEMP, FICHA, DTPAG, VAPAG) AS
SELECT E.PKEMP, E.FICHA, E.DTPAG, E.VAPAG
  FROM DESPES E
 WHERE COALESCE(E.SUBEM, 0) = 0 AND E.DTPAG IS NOT NULL AND E.VAPAG <> 0
UNION ALL
SELECT S.PKEMP, E.FICHA, S.DTPAG, S.VAPAG
  FROM DESSUB S
 INNER JOIN DESPES E ON E.PKEMP = S.PKEMP
 WHERE S.DTPAG IS NOT NULL AND S.VAPAG <> 0;

SET TERM ^ ;

-- Commitments dated up to P_DATA with something still to pay at P_DATA, one row each.
-- VADEM is the committed value net of the annulments up to P_DATA; APAGAR what is left after the
-- payments up to P_DATA; PROCESSADO the liquidated part of it, NPROCESSADO the rest.
-- The per-commitment sums find their rows by the commitment's key; "+ 0" keeps the dates' indexes out
-- of them, which would otherwise read the exercise's dates once per commitment.
CREATE PROCEDURE CALCULA_APAGAR (P_DATA DATE)
RETURNS (
    FICHA        INTEGER,
    PKEMP        INTEGER,
    NEMPG        INTEGER,
    CODIF        INTEGER,
    CATEC        VARCHAR(13),
    VADEM        NUMERIC(15,2),
    PROCESSADO   NUMERIC(15,2),
    NPROCESSADO  NUMERIC(15,2),
    APAGAR       NUMERIC(15,2))
AS
DECLARE VARIABLE ATE TIMESTAMP;
DECLARE VARIABLE SEM_PARCELAS SMALLINT;
DECLARE VARIABLE PAGO NUMERIC(15,2);
DECLARE VARIABLE LIQUIDADO NUMERIC(15,2);
BEGIN
    ATE = DATEADD(1 DAY TO CAST(P_DATA AS TIMESTAMP));
    FOR SELECT E.FICHA, E.PKEMP, E.NEMPG, E.CODIF, E.CATEC,
               IIF(COALESCE(E.SUBEM, 0) = 0, 1, 0),
               E.VADEM + COALESCE((SELECT SUM(A.VADEM) FROM DESPES A
                                    WHERE A.PKEMPA = E.PKEMP AND A.DATAE + 0 < :ATE), 0)
          FROM DESPES E
         WHERE E.PKEMPA IS NULL AND E.VADEM > 0 AND E.DATAE < :ATE
         ORDER BY E.PKEMP
          INTO :FICHA, :PKEMP, :NEMPG, :CODIF, :CATEC, :SEM_PARCELAS, :VADEM
    DO BEGIN
        IF (SEM_PARCELAS = 1) THEN
            SELECT COALESCE(SUM(E.VAPAG), 0) FROM DESPES E
             WHERE E.PKEMP = :PKEMP AND E.DTPAG + 0 < :ATE
              INTO :PAGO;
        ELSE
            SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S
             WHERE S.PKEMP = :PKEMP AND S.DTPAG + 0 < :ATE
              INTO :PAGO;
        SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L
         WHERE L.PKEMP = :PKEMP AND L.DATAE + 0 < :ATE
          INTO :LIQUIDADO;
        APAGAR = VADEM - PAGO;
        IF (APAGAR > 0) THEN
        BEGIN
            PROCESSADO = MINVALUE(MAXVALUE(LIQUIDADO - PAGO, 0), APAGAR);
            NPROCESSADO = APAGAR - PROCESSADO;
            SUSPEND;
        END
    END
END^

-- Budget revenue records (EXTRA = 'N') with the seven levels of their code NNNN.NN.NN.NN: the first
-- four digits one by one, then the three pairs, the rest zero. A level missing from RECTAB is NULL.
-- MES sums the entries of P_DTINI..P_DTFIM, ATUAL those from 1 January of P_DTFIM's year; entries made
-- through a deduction (FICHADEDUZ) are left out, the files add deductions on their own.
CREATE PROCEDURE RECEITA_NIVEL (P_DTINI DATE, P_DTFIM DATE)
RETURNS (
    FICHA           INTEGER,
    N1 VARCHAR(13), N2 VARCHAR(13), N3 VARCHAR(13), N4 VARCHAR(13),
    N5 VARCHAR(13), N6 VARCHAR(13), N7 VARCHAR(13),
    NOME1 VARCHAR(60), NOME2 VARCHAR(60), NOME3 VARCHAR(60), NOME4 VARCHAR(60),
    NOME5 VARCHAR(60), NOME6 VARCHAR(60), NOME7 VARCHAR(60),
    ORCADA_INICIAL  NUMERIC(15,2),
    ORCADA_ATUAL    NUMERIC(15,2),
    MES             NUMERIC(15,2),
    ATUAL           NUMERIC(15,2),
    DIF_MAIS        NUMERIC(15,2),
    DIF_MENOS       NUMERIC(15,2))
AS
DECLARE VARIABLE CODIGO VARCHAR(13);
DECLARE VARIABLE DE TIMESTAMP;
DECLARE VARIABLE ATE TIMESTAMP;
DECLARE VARIABLE INICIO_ANO TIMESTAMP;
BEGIN
    DE = CAST(P_DTINI AS TIMESTAMP);
    ATE = DATEADD(1 DAY TO CAST(P_DTFIM AS TIMESTAMP));
    INICIO_ANO = DATEADD(-EXTRACT(YEARDAY FROM P_DTFIM) DAY TO CAST(P_DTFIM AS TIMESTAMP));
    FOR SELECT R.FICHA, R.CODRE, COALESCE(R.TOTOR, 0)
          FROM RECDIS R
         WHERE R.EXTRA = 'N'
         ORDER BY R.FICHA
          INTO :FICHA, :CODIGO, :ORCADA_INICIAL
    DO BEGIN
        N1 = NULL; N2 = NULL; N3 = NULL; N4 = NULL; N5 = NULL; N6 = NULL; N7 = NULL;
        NOME1 = NULL; NOME2 = NULL; NOME3 = NULL; NOME4 = NULL; NOME5 = NULL; NOME6 = NULL; NOME7 = NULL;
        SELECT T.CODRE, T.NOMRE FROM RECTAB T
         WHERE T.CODRE = SUBSTRING(:CODIGO FROM 1 FOR 1) || '000.00.00.00' INTO :N1, :NOME1;
        SELECT T.CODRE, T.NOMRE FROM RECTAB T
         WHERE T.CODRE = SUBSTRING(:CODIGO FROM 1 FOR 2) || '00.00.00.00' INTO :N2, :NOME2;
        SELECT T.CODRE, T.NOMRE FROM RECTAB T
         WHERE T.CODRE = SUBSTRING(:CODIGO FROM 1 FOR 3) || '0.00.00.00' INTO :N3, :NOME3;
        SELECT T.CODRE, T.NOMRE FROM RECTAB T
         WHERE T.CODRE = SUBSTRING(:CODIGO FROM 1 FOR 4) || '.00.00.00' INTO :N4, :NOME4;
        SELECT T.CODRE, T.NOMRE FROM RECTAB T
         WHERE T.CODRE = SUBSTRING(:CODIGO FROM 1 FOR 7) || '.00.00' INTO :N5, :NOME5;
        SELECT T.CODRE, T.NOMRE FROM RECTAB T
         WHERE T.CODRE = SUBSTRING(:CODIGO FROM 1 FOR 10) || '.00' INTO :N6, :NOME6;
        SELECT T.CODRE, T.NOMRE FROM RECTAB T
         WHERE T.CODRE = :CODIGO INTO :N7, :NOME7;

        -- No table keeps changes of the revenue forecast.
        ORCADA_ATUAL = ORCADA_INICIAL;
        SELECT COALESCE(SUM(E.VAREC), 0) FROM RECEIT E
         WHERE E.FICHA = :FICHA AND E.FICHADEDUZ IS NULL AND E.DTLAN >= :DE AND E.DTLAN < :ATE
          INTO :MES;
        SELECT COALESCE(SUM(E.VAREC), 0) FROM RECEIT E
         WHERE E.FICHA = :FICHA AND E.FICHADEDUZ IS NULL AND E.DTLAN >= :INICIO_ANO AND E.DTLAN < :ATE
          INTO :ATUAL;
        DIF_MAIS = MAXVALUE(ATUAL - ORCADA_ATUAL, 0);
        DIF_MENOS = MAXVALUE(ORCADA_ATUAL - ATUAL, 0);
        SUSPEND;
    END
END^

-- Reconciliation of the bank accounts (BANCO other than '000') at P_DATA. The database keeps no date on
-- which the bank's statement shows a movement, so no movement can be told pending: each account
-- gives its book balance only (GRUPO 0, 'SALDO CONTABIL', dated P_DATA, in SALDO).
CREATE PROCEDURE CONCILIA (P_DATA DATE)
RETURNS (
    CONTA  VARCHAR(12),
    GRUPO  SMALLINT,
    NOME   VARCHAR(150),
    DTLAN  TIMESTAMP,
    CHEQN  VARCHAR(10),
    CREDI  NUMERIC(15,2),
    DEBIT  NUMERIC(15,2),
    SALDO  NUMERIC(15,2))
AS
DECLARE VARIABLE ATE TIMESTAMP;
BEGIN
    ATE = DATEADD(1 DAY TO CAST(P_DATA AS TIMESTAMP));
    FOR SELECT C.CONTA FROM DESCON C WHERE C.BANCO <> '000' ORDER BY C.CONTA INTO :CONTA
    DO BEGIN
        SELECT COALESCE(SUM(M.CREDI), 0) - COALESCE(SUM(M.DEBIT), 0) FROM ORDCAI M
         WHERE M.CONTA = :CONTA AND M.DTLAN < :ATE
          INTO :SALDO;
        GRUPO = 0; NOME = 'SALDO CONTABIL'; DTLAN = CAST(P_DATA AS TIMESTAMP); CHEQN = NULL;
        CREDI = 0; DEBIT = 0;
        SUSPEND;
    END
END^

-- Bank reconciliation at P_DATA, per bank account: 1 the statement's balance, 6 the book balance
-- (kinds 2 to 5 would be the pending items). With no bank date in the database nothing is pending, so
-- the statement's balance is the book balance at P_DATA.
CREATE PROCEDURE CONCILIACAO (P_DATA DATE)
RETURNS (
    CONTA   VARCHAR(12),
    GRUPO   SMALLINT,
    DATA    DATE,
    CHEQUE  VARCHAR(7),
    CREDIT  NUMERIC(15,2),
    DEBIT   NUMERIC(15,2),
    SALDO   NUMERIC(15,2))
AS
DECLARE VARIABLE ATE TIMESTAMP;
BEGIN
    ATE = DATEADD(1 DAY TO CAST(P_DATA AS TIMESTAMP));
    FOR SELECT C.CONTA FROM DESCON C WHERE C.BANCO <> '000' ORDER BY C.CONTA INTO :CONTA
    DO BEGIN
        SELECT COALESCE(SUM(M.CREDI), 0) - COALESCE(SUM(M.DEBIT), 0) FROM ORDCAI M
         WHERE M.CONTA = :CONTA AND M.DTLAN < :ATE
          INTO :SALDO;
        DATA = P_DATA; CHEQUE = NULL; CREDIT = 0; DEBIT = 0;
        GRUPO = 1;
        SUSPEND;
        GRUPO = 6;
        SUSPEND;
    END
END^

SET TERM ; ^

COMMIT;
