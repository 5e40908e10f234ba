-- Expense side: creditors, economic categories, appropriations, commitments and their parcels.

-- INSMF is the CPF (14 characters) or CNPJ (18) as typed, with punctuation: its length is tested.
CREATE TABLE DESFOR (
    CODIF  INTEGER NOT NULL,
    NOME   VARCHAR(80),
    INSMF  VARCHAR(18),
    CEPCI  VARCHAR(60),
    UF     VARCHAR(2),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- CATEC is C.G.MM.EE.DD; COD_TCE the court's C.G.MM.EE.SSS (characters 11-13 are the sub-element).
CREATE TABLE TABCATEC (
    CATEC     VARCHAR(12) NOT NULL,
    ELEMENTO  VARCHAR(2),
    DESDOBRO  VARCHAR(2),
    NOME      VARCHAR(60),
    COD_TCE   VARCHAR(14),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

CREATE TABLE CADOBRA (
    SEQUENCIAL  INTEGER NOT NULL,
    NUMERO      VARCHAR(20),
    ANO         VARCHAR(4),
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- Appropriations ("fichas"). EXTRA 'N' = budget, 'S' = extra-budget (restos a pagar records have a
-- BALCO beginning with 3211). BALCO_TCE is the court account of extra-budget records.
-- Must have no VALOR, DTLAN or TPEM column: they are joined unqualified with DESALD and DESPES.
CREATE TABLE DESDIS (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER,
    CODLO       VARCHAR(8),
    PODER       VARCHAR(2),
    ORGAO       VARCHAR(3),
    UNIDADE     VARCHAR(2),
    FUNCAO      VARCHAR(2),
    SUBFUNCAO   VARCHAR(3),
    PROGRAMA    VARCHAR(4),
    PROJATIV    VARCHAR(4),
    CFPRO       VARCHAR(21),
    CATEC       VARCHAR(12),
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DOTAC       NUMERIC(15,2),
    EXTRA       VARCHAR(1),
    BALCO       VARCHAR(21),
    BALCO_TCE   VARCHAR(21),
    COD_TCE     VARCHAR(18),
    EXP_TCE     VARCHAR(1),
    RPROC       VARCHAR(1),
    CREDITO     VARCHAR(2),
    ESPECIAL    VARCHAR(1),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    DT_INSERIR  DATE,
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA),
    CONSTRAINT FK_DESDIS_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA),
    CONSTRAINT FK_DESDIS_TABUNIDADE FOREIGN KEY (CODLO) REFERENCES TABUNIDADE (CODLO)
);

-- Commitments. A negative VADEM is an annulment of the commitment PKEMPA.
-- SUBEM = 0: no parcels, liquidated at DTLIQ and paid through VAPAG/DTPAG;
-- otherwise the parcels in DESSUB carry the liquidations and payments.
-- CODLO_ANT, CATEC_ANT and CFPRO_ANT are the commitment's classification in its own exercise;
-- CODLO_ANT may name a unit that no longer exists, so it has no foreign key.
CREATE TABLE DESPES (
    PKEMP       INTEGER NOT NULL,
    PKEMPA      INTEGER,
    NEMPG       INTEGER,
    FICHA       INTEGER,
    CODIF       INTEGER,
    DATAE       TIMESTAMP,
    VADEM       NUMERIC(15,2),
    VAPAG       NUMERIC(15,2),
    DTPAG       TIMESTAMP,
    SUBEM       SMALLINT DEFAULT 0,
    DTLIQ       TIMESTAMP,
    TPEM        VARCHAR(2),
    LICIT       VARCHAR(40),
    PROCLIC     VARCHAR(20),
    PROC        VARCHAR(20),
    DOCUM       VARCHAR(20),
    PRODU       VARCHAR(2000),
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    CATEC       VARCHAR(12),
    CATEC_ANT   VARCHAR(12),
    CODLO_ANT   VARCHAR(8),
    CFPRO_ANT   VARCHAR(21),
    ANO_RESTO   VARCHAR(4),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    CODOBRA     INTEGER,
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP),
    CONSTRAINT FK_DESPES_DESPES FOREIGN KEY (PKEMPA) REFERENCES DESPES (PKEMP),
    CONSTRAINT FK_DESPES_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA),
    CONSTRAINT FK_DESPES_DESFOR FOREIGN KEY (CODIF) REFERENCES DESFOR (CODIF),
    CONSTRAINT FK_DESPES_TABCATEC FOREIGN KEY (CATEC) REFERENCES TABCATEC (CATEC),
    CONSTRAINT FK_DESPES_TABCATEC_ANT FOREIGN KEY (CATEC_ANT) REFERENCES TABCATEC (CATEC)
);

-- Parcels of a commitment. DTLIQ/VALIQ: the parcel's liquidation (a negative VALIQ reverses a
-- liquidation); NUMSUBA: on a liquidated parcel, the NUMSUB of the parcel that reversed it.
-- DTPAG/VAPAG: the parcel's payment.
CREATE TABLE DESSUB (
    PKEMP    INTEGER NOT NULL,
    NUMSUB   INTEGER NOT NULL,
    DOC      VARCHAR(20),
    DTLIQ    TIMESTAMP,
    VALIQ    NUMERIC(15,2),
    NUMSUBA  INTEGER,
    DTPAG    TIMESTAMP,
    VAPAG    NUMERIC(15,2),
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB),
    CONSTRAINT FK_DESSUB_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);

-- Invoices; a commitment may have several.
CREATE TABLE NOTA (
    PKEMP  INTEGER,
    NOTA   VARCHAR(20),
    SERIE  VARCHAR(5),
    CONSTRAINT FK_NOTA_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);

COMMIT;
