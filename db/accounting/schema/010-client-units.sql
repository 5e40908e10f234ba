-- Client record, accounting entities and budget units.

CREATE TABLE CADCLI (
    CGC          VARCHAR(18) NOT NULL,
    MEXER        VARCHAR(4),
    EST          VARCHAR(2),
    CLNT1        VARCHAR(80),
    CLNT2        VARCHAR(70),
    CLNT3        VARCHAR(80),
    CID          VARCHAR(30),
    ENDERE       VARCHAR(200),
    CIDADE_IBGE  VARCHAR(7),
    CEP          VARCHAR(10),
    EMPRESA      INTEGER,
    FORMATO_EMP  VARCHAR(1),
    TCEPICAIXA   VARCHAR(20),
    BLOQBANCO    VARCHAR(1),
    BLOQNOME     VARCHAR(60),
    BLOQMSG      VARCHAR(500),
    AUTORIZN     VARCHAR(60),
    AUTORIZC     VARCHAR(60),
    CONN         VARCHAR(60),
    CON          VARCHAR(60),
    TESN         VARCHAR(60),
    TES          VARCHAR(60),
    PREN         VARCHAR(60),
    PRE          VARCHAR(60),
    CONSTRAINT PK_CADCLI PRIMARY KEY (CGC)
);

-- Entity codes have at most two digits. TABEMPRESA must have no COD or DESTI column:
-- the unit and sector search joins it with DESTINO and names those unqualified.
CREATE TABLE TABEMPRESA (
    EMPRESA    INTEGER NOT NULL,
    NOME       VARCHAR(80),
    CODAUDESP  INTEGER,
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE TABPODER (
    PODER  VARCHAR(2) NOT NULL,
    NOME   VARCHAR(60),
    CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

CREATE TABLE TABORGAO (
    PODER  VARCHAR(2) NOT NULL,
    ORGAO  VARCHAR(3) NOT NULL,
    NOME   VARCHAR(60),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

-- CODLO = PODER || ORGAO || UNIDADE (7 characters). CODAUDESP is the court's code and may be
-- shared by several units, so it is not unique.
CREATE TABLE TABUNIDADE (
    PODER       VARCHAR(2) NOT NULL,
    ORGAO       VARCHAR(3) NOT NULL,
    UNIDADE     VARCHAR(2) NOT NULL,
    CODLO       VARCHAR(8) NOT NULL,
    NOME        VARCHAR(60),
    CODAUDESP   INTEGER,
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE),
    CONSTRAINT UNQ_TABUNIDADE_CODLO UNIQUE (CODLO)
);

-- Report logo, read whole ("select * from logo"); a table needs a column, and the picture is all it holds.
CREATE TABLE LOGO (
    IMAGEM  BLOB SUB_TYPE 0
);

COMMIT;
