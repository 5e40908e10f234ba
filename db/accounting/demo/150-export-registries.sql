-- The council president's previous term, kept in the registries: he presided the council from March 2012
-- (after his predecessor resigned) to the end of 2012. Periods are sent by the month's number in any year,
-- so March's files of managers and authorisers carry it; the same agent and unit, so no file that looks up
-- a unit's manager or authoriser sees another person.

INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (7, 7, '10010', '01.03.2012', '31.12.2012');
INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (8, 7, '10010', '01.03.2012', '31.12.2012');

COMMIT;
