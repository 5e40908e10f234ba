-- Charts of accounts and the journal in the court's structure.

-- The accounting chart: the module only stamps its insertion month on every row.
CREATE TABLE CONPLA (
    DT_INSERIR  DATE
);

CREATE TABLE CONPLA_TCE (
    BALCO                    VARCHAR(21) NOT NULL,
    TITCO                    VARCHAR(100),
    D_C                      VARCHAR(1),
    ESCRITURACAO             VARCHAR(1),
    TIPO                     VARCHAR(1),
    FUNCAO                   VARCHAR(1000),
    GRUPO                    VARCHAR(1),
    IDENTIFICADOR_SUP_FINAN  VARCHAR(1),
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- Journal lines. Lines of one posting share IE's type, DATAE, EVENTO and CHAVE, and balance.
-- DISCRI stays a VARCHAR: it is selected with DISTINCT.
CREATE TABLE CONDIA_TCE (
    SEQUENCIA   BIGINT NOT NULL,
    IE          SMALLINT,
    DATAE       TIMESTAMP,
    EVENTO      VARCHAR(10),
    CHAVE       VARCHAR(20),
    BALCO       VARCHAR(21),
    CREDI       NUMERIC(15,2),
    DEBIT       NUMERIC(15,2),
    DISCRI      VARCHAR(180),
    UG          INTEGER,
    SEQ_SAGRES  INTEGER,
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA),
    CONSTRAINT FK_CONDIA_TCE_TABEMPRESA FOREIGN KEY (UG) REFERENCES TABEMPRESA (EMPRESA)
);

COMMIT;
