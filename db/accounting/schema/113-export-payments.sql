-- The payments file shows a withheld part with the cheque of the same commitment number and parcel:
-- a look-up by number, made once per withheld part.

CREATE INDEX IDX_RATEIO_PAGAMENTO_NEMPG ON RATEIO_PAGAMENTO (NEMPG, NUMSUB);

COMMIT;
