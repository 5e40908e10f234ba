-- What the month's statements filter and join on, as an office's database keeps it: the journal lines by
-- date, the commitments, parcels, payments, revenue and cash movements by their dates, the commitments by
-- their former unit. Keys that are foreign keys have their index already.

CREATE INDEX IDX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);
CREATE INDEX IDX_DESPES_CODLO_ANT ON DESPES (CODLO_ANT);
CREATE INDEX IDX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IDX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);
CREATE INDEX IDX_ORDPAG_DTPAG ON ORDPAG (DTPAG);
CREATE INDEX IDX_ORDCAI_DTLAN ON ORDCAI (DTLAN);
CREATE INDEX IDX_RECEIT_DTLAN ON RECEIT (DTLAN);
CREATE INDEX IDX_DESALD_DTLAN ON DESALD (DTLAN);

COMMIT;
