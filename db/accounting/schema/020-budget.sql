-- Budget laws, programmes, actions, decrees and appropriation changes.

-- Exactly one row. LEI holds digits only: it is also compared with CADDECRETO.LEI (an integer).
CREATE TABLE PARAMORC (
    LEI    VARCHAR(8),
    DTLEI  TIMESTAMP,
    PERCE  NUMERIC(15,2)
);

-- Exactly one 'NV'/'LDO' row (read as a singleton) and at least one 'NV'/'PPA' row.
CREATE TABLE PPA_CADASTRO (
    LEI        VARCHAR(10),
    DTAPROV    TIMESTAMP,
    TIPO_LANC  VARCHAR(2),
    MODULO     VARCHAR(3)
);

CREATE TABLE TABPROGRAMA (
    PROGRAMA    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(100),
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- No DT_INSERIR here: the programme lookup selects it unqualified across TABPROGRAMA and this table.
CREATE TABLE PPATABPROGRAMAS (
    PROGRAMA   VARCHAR(4),
    OBJETIVOS  VARCHAR(1000)
);

CREATE TABLE TABPROJATIV (
    PROJATIV    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(100),
    TIPO        VARCHAR(1),
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- Budget records per unit and action.
CREATE TABLE DESORC (
    CODLO     VARCHAR(8),
    PROJATIV  VARCHAR(4),
    EMPRESA   INTEGER,
    CONSTRAINT FK_DESORC_TABEMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);

CREATE TABLE CADDECRETO (
    DECRETO  INTEGER NOT NULL,
    LEI      INTEGER,
    DTLEI    TIMESTAMP,
    DTLAN    TIMESTAMP,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- FICHA is a DESDIS record, except for kind 2 (excess revenue), which carries a RECDIS record:
-- hence no foreign key on it. No ESPECIAL column (joined unqualified with DESDIS.ESPECIAL).
CREATE TABLE DESALD (
    FICHA    INTEGER,
    DECRETO  INTEGER,
    IE       SMALLINT,
    VALOR    NUMERIC(15,2),
    DTLAN    TIMESTAMP,
    CONSTRAINT FK_DESALD_CADDECRETO FOREIGN KEY (DECRETO) REFERENCES CADDECRETO (DECRETO)
);

COMMIT;
