object ShapeChartForm: TForm
  Width = 560
  Height = 380
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 380
    BevelOuter = bvNone
    Header.Text = 'Order handling'
    Header.Font.Size = 12
    Footer.Visible = False
    Legend.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 100
    BottomAxis.Options = [aoGrid]
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 60
    LeftAxis.Options = [aoGrid]
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Steps: TPXShapeChart
    Panel = ChartPanel1
    Caption = 'Steps'
    ValueLabelStyle = tsCaption
    DefaultShape.Height = 12
    DefaultShape.Width = 18
    DefaultShape.Pen.Color = $00404040
    DefaultShape.Font.Color = clWhite
    Values = <
      item
        Caption = 'Order received'
        Color = $00B36B1F
        Style = ssEllipse
        X = 4
        Y = 42
      end
      item
        Caption = 'Check stock'
        Color = $000E7FFF
        X = 28
        Y = 42
      end
      item
        Caption = 'In stock?'
        Color = $00283CD6
        Style = ssDiamond
        X = 52
        Y = 40
        Width = 20
        Height = 16
      end
      item
        Caption = 'Ship'
        Color = $002CA02C
        Style = ssRaisedRoundRect
        X = 78
        Y = 42
      end
      item
        Caption = 'Reorder from supplier'
        Color = $00BD6794
        Style = ssRoundRect
        Alignment = txBottomCenter
        X = 50
        Y = 10
        Width = 24
        Height = 16
      end
      item
        Caption = 'Done'
        Color = $004B568C
        Style = ssHexagon
        X = 80
        Y = 14
        Width = 14
        Height = 10
      end>
  end
end
